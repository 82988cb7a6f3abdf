// Keeps a fresh player's eyes on the first passage: until the pier screen has been closed once
// (CloseBoatHouse), only the tutorial passage shows its houses; the pier-screen tutorial then
// shows every passage's houses again.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace Quavelo {

class HideHousesTutorial : public platform::Component {
public:
    // `passageId` is this scene's passage; `tutorialPassageId` the one whose houses stay up.
    HideHousesTutorial(std::string passageId, std::string tutorialPassageId);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    bool HousesShown() const { return _shown; }

private:
    void OnControllerInit(const std::string& passageId);
    void OnShowHouses(const bool& show);
    void Apply();
    void SetHouses(bool show);

    std::string _passageId;
    std::string _tutorialPassageId;
    std::vector<platform::Ref<platform::GameObject>> _hidden;
    bool _initialized = false;
    bool _shown = true;
    bool _listening = false;
};

} // namespace Quavelo
