// The world map's back button.
#include "economy/world_map/BackToLocationButton.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/WorldMap.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "ui/UI.h"

using Modules::Saves::Saves;

namespace Quavelo {
namespace {
// Leaves the world map by raising OnSelectedContinentChanged with the last saved location. If that
// location is not among the owned continents, the first continent is used instead.
constexpr const char* TAG = "BackToLocationButton";
}

void BackToLocationButton::OnEnable() {
    if (_listening || _button == nullptr) return;
    _button->onClick.Add(this, "back", [this] { Click(); });
    _listening = true;
}

void BackToLocationButton::OnDisable() {
    if (!_listening) return;
    _button->onClick.Remove(this, "back");
    _listening = false;
}

void BackToLocationButton::Click() {
    // A reset running on any card blocks the way back, not just one on the continent being
    // returned to.
    for (const auto& card : WorldMap::WorldMapContinentControllers())
        if (card.Get() != nullptr && card->IsResetRunning()) return;
    std::string location = Saves::LastLocation().Value();
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    // Without a live controller ownership cannot be checked, so the saved id is used as it is.
    if (controller != nullptr && controller->Find(location) == nullptr) {
        platform::Log::Warningf(TAG, "last location \"{}\" is not owned; going to {}", location,
                                ContinentIds::CONTINENT_1);
        location = ContinentIds::CONTINENT_1;
    }
    // The active screen is hidden before listeners react to the selected continent.
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
    GameEvents::OnSelectedContinentChanged.Raise(location);
}

} // namespace Quavelo
