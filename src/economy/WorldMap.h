// The world-map scene's root: its cards, and its camera, switched off as soon as a continent
// map is about to be built.
#pragma once

#include "platform/component.h"

#include <vector>

class WorldMapContinentController;

class WorldMap : public platform::Component {
public:
    struct Parts {
        std::vector<WorldMapContinentController*> worldMapContinentControllers;
        platform::GameObject* camera = nullptr;
    };

    explicit WorldMap(Parts parts) : _parts(std::move(parts)) {}

    // The cards of the live world map; empty without one.
    static const std::vector<WorldMapContinentController*>& WorldMapContinentControllers();
    const std::vector<WorldMapContinentController*>& WorldMapContinentControllerList() const {
        return _parts.worldMapContinentControllers;
    }
    WorldMapContinentController* FindCard(const std::string& continentId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBeforeCreateContinentMap();

    Parts _parts;
    bool _listening = false;
};
