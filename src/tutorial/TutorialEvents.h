// The tutorial's static event hub: gameplay code announces what the player did here, and the
// tutorial components and the controller listen, so neither side holds the other.
#pragma once

#include "platform/event.h"
#include "platform/ui/pointer_event_data.h"
#include "tutorial/TutorialID.h"

#include <string>

namespace Quavelo {

class IRendererTutorial;

class TutorialEvents {
public:
    static inline platform::Event<TutorialID, float> OnTutorialStart;
    static inline platform::Event<TutorialID> OnTutorialComplete;
    static inline platform::Event<TutorialID> OnTutorialInit;
    static inline platform::Event<> OnUpgradeButton;
    static inline platform::Event<std::string, bool> OnUpgradeButtonAvailable;
    static inline platform::Event<std::string, bool> OnUpgradeTransportAvailabilityChanged;
    static inline platform::Event<> OnHouseClicked;
    static inline platform::Event<bool> OnChangeUpgradeButtonsVisibility;
    static inline platform::Event<std::string> OnUpgradeTransportButton;
    static inline platform::Event<> OnPanelClosed;
    static inline platform::Event<> OnContinentsCreated;
    static inline platform::Event<std::string> OnInitButton;
    static inline platform::Event<> OnHideSwipeTutorial;
    static inline platform::Event<platform::ui::PointerEventData> OnScreenDragged;
    static inline platform::Event<bool> OnShowHouses;
    static inline platform::Event<std::string> OnPassageHousesControllerInit;
    static inline platform::Event<IRendererTutorial*, bool> OnRenderTutorial;
};

} // namespace Quavelo
