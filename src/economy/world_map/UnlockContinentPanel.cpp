// The doubloon continent-purchase panel.
#include "economy/world_map/UnlockContinentPanel.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/UI.h"

namespace {
constexpr const char* TAG = "UnlockContinentPanel";
}

UnlockContinentPanel::UnlockContinentPanel(Parts parts)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::UnlockContinent)),
      _parts(parts) {}

void UnlockContinentPanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    SetSettings(dataProvider.GetData<const ContinentSettings*>());
}

// Keeps the pointer without owning it, so the settings must outlive the panel's use of them. Null
// is accepted: the price label keeps its text and Buy refuses.
void UnlockContinentPanel::SetSettings(const ContinentSettings* settings) {
    _continentSettings = settings;
    if (settings != nullptr && _parts.priceLabe != nullptr)
        _parts.priceLabe->SetText(DoubleConverter::FormatDouble(settings->Price(), 100.0));
}

// The flag pairs each subscription with one removal in OnDisable, so enabling twice does not make
// one click buy twice.
void UnlockContinentPanel::OnEnable() {
    if (_listening) return;
    if (_parts.closeButton != nullptr)
        _parts.closeButton->onClick.Add(this, "close", [this] { Close(); });
    if (_parts.buyContinentButton != nullptr)
        _parts.buyContinentButton->onClick.Add(this, "buy", [this] { Buy(); });
    _listening = true;
}

void UnlockContinentPanel::OnDisable() {
    if (!_listening) return;
    if (_parts.closeButton != nullptr) _parts.closeButton->onClick.Remove(this, "close");
    if (_parts.buyContinentButton != nullptr)
        _parts.buyContinentButton->onClick.Remove(this, "buy");
    _listening = false;
}

void UnlockContinentPanel::Close() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
}

// Returns true only when the continent was bought and selected. A missing controller, missing
// settings, an owned continent or a refused purchase all return false with the panel still open.
bool UnlockContinentPanel::Buy() {
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (controller == nullptr || _continentSettings == nullptr) return false;
    const std::string id = _continentSettings->ContinentId();
    // Checked before the purchase so that a repeated click cannot spend doubloons on a continent
    // the player already has.
    if (controller->Find(id) != nullptr) {
        platform::Log::Warningf(TAG, "{} is owned already; purchase ignored", id);
        return false;
    }
    if (!Purchases::BuyContinentForDoubloons(*controller, *_continentSettings)) return false;
    // Raised only after the purchase succeeded, since listeners are told to select a continent
    // that must exist by then. Opening the main screen comes last.
    GameEvents::OnSelectedContinentChanged.Raise(id);
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
    return true;
}
