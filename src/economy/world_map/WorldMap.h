// The world-map scene's root: its cards, and its camera, switched off as soon as a continent
// map is about to be built.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

#include <string>

#include <vector>

class WorldMapContinentController;

class WorldMap : public platform::Component {
public:
    struct Parts {
        std::vector<WorldMapContinentController*> worldMapContinentControllers;
        platform::GameObject* camera = nullptr;
    };

    explicit WorldMap(Parts parts);

    using CardList = std::vector<platform::Ref<WorldMapContinentController>>;
    // The cards of the live world map (checked handles: a card destroyed alone reads as null);
    // empty without one.
    static const CardList& WorldMapContinentControllers();
    const CardList& WorldMapContinentControllerList() const { return _cards; }
    WorldMapContinentController* FindCard(const std::string& continentId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBeforeCreateContinentMap();

    Parts _parts;
    CardList _cards;
    bool _listening = false;
};
