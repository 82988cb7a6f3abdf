// The continent info panel: labels, live reset value, upgrade rows and its three actions.
#include "economy/world_map/ContinentInfoPanel.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentUpgrade.h"
#include "economy/ResetValue.h"
#include "economy/world_map/GUIContinentUpgarde.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/DataProvider.h"
#include "ui/UI.h"

#include <fmt/format.h>

namespace {
// Shows one owned continent, taken from the world map card passed to SetCard, and offers entering,
// resetting and closing. SetCard fills the labels and upgrade rows once, then subscribes to the
// continent's money and its reset upgrade. Both events lead to UpdateResetData, which recomputes
// the reset value and swaps the two reset buttons. Enter and Reset refuse to act while the card's
// reset is running.
constexpr const char* TAG = "ContinentInfoPanel";
constexpr const char* RESET_UPGRADE_ID = "upgrade_reset";
} // namespace

ContinentInfoPanel::ContinentInfoPanel(Parts parts)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::ContinentInfo)),
      _parts(std::move(parts)) {}

// The provider must hold a WorldMapContinentController pointer, as that is the type requested
// here.
void ContinentInfoPanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    SetCard(dataProvider.GetData<WorldMapContinentController*>());
}

// Must run while the fields still name the continent and upgrade that SetCard subscribed to. If
// the continent is gone, the raw upgrade pointer is not touched and only the flag is cleared.
void ContinentInfoPanel::Unlisten() {
    if (!_dataListening) return;
    if (ContinentComponent* continent = _continentComponent.Get()) {
        continent->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &ContinentInfoPanel::OnMoneyAmountChanged);
        if (_continentUpgradeReset != nullptr)
            _continentUpgradeReset->OnDataChanged().Remove(
                this, &ContinentInfoPanel::OnResetUpgradeChanged);
    }
    _dataListening = false;
}

void ContinentInfoPanel::SetCard(WorldMapContinentController* card) {
    // Comes before the fields are overwritten; otherwise the handlers would stay on the previous
    // continent.
    Unlisten();
    _worldMapContinentController = card;
    _continentComponent = card != nullptr ? card->Continent() : nullptr;
    _continentUpgradeReset = nullptr;
    ContinentComponent* continent = _continentComponent.Get();
    // On this path nothing is subscribed and the labels and rows keep their earlier content.
    if (continent == nullptr) {
        platform::Log::Warning(TAG, "opened without an owned continent");
        return;
    }
    ContinentDataController& data = continent->ContinentDataController();
    data.OnMoneyAmountChanged.Add(this, &ContinentInfoPanel::OnMoneyAmountChanged);
    const int level = continent->Record().Level;
    if (_parts.continentNameLabel != nullptr)
        _parts.continentNameLabel->SetText(continent->Settings().ContinentName());
    if (_parts.continentLevelLabel != nullptr)
        _parts.continentLevelLabel->SetText(fmt::format("LVL {}", level));
    if (_parts.resetButtonContinentLabel != nullptr)
        _parts.resetButtonContinentLabel->SetText(fmt::format("RESET LVL {}", level));
    // If several upgrades carry the id, the last one is followed; if none does, only money changes
    // refresh the reset value.
    for (IContinentUpgrade* upgrade : data.ContinentUpgrades)
        if (upgrade != nullptr && upgrade->Id() == RESET_UPGRADE_ID)
            _continentUpgradeReset = upgrade;
    if (_continentUpgradeReset != nullptr)
        _continentUpgradeReset->OnDataChanged().Add(this,
                                                    &ContinentInfoPanel::OnResetUpgradeChanged);
    _dataListening = true;
    UpdateResetData();
    const std::size_t rows = _parts.createdUpgrades.size();
    const std::size_t upgrades = data.ContinentUpgrades.size();
    if (rows != upgrades)
        platform::Log::Warningf(TAG, "{}: {} upgrade rows for {} upgrades", continent->Record().Id,
                                rows, upgrades);
    // Rows and upgrades are paired by index. With 5 rows and 3 upgrades, rows 0 to 2 are filled
    // and rows 3 and 4 are switched off; with 3 rows and 5 upgrades, the last two upgrades are not
    // shown.
    for (std::size_t i = 0; i < rows; ++i) {
        GUIContinentUpgarde* row = _parts.createdUpgrades[i];
        if (row == nullptr) continue;
        const bool used = i < upgrades;
        row->gameObject().SetActive(used);
        if (used) row->Initialize(data.ContinentUpgrades[i], continent);
    }
}

void ContinentInfoPanel::UpdateResetData() {
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr) return;
    _resetDoubloonsValue = ContinentReset::ResetValue(continent->ContinentDataController());
    if (_parts.resetValueLabel != nullptr)
        _parts.resetValueLabel->SetText(
            fmt::format("+{}", DoubleConverter::FormatDoubleRound(_resetDoubloonsValue, 100.0)));
    const Continent& record = continent->Record();
    // True at exactly level 48, or when the level is above MaxResetLevel: with a MaxResetLevel of
    // 10, level 11 qualifies and level 10 does not.
    _goodReset = record.Level == 48 || record.MaxResetLevel < record.Level;
    // A reset that pays nothing (level 1 after the first reset) would only take the
    // continent's progress: the greyed button stands in for it.
    const bool pays = _resetDoubloonsValue > 0.0;
    // This runs on every money change, so each object is switched only when its state differs. The
    // two conditions are opposites, so one button shows while the other is hidden.
    if (_parts.resetButton != nullptr && _parts.resetButton->gameObject().activeSelf() != pays)
        _parts.resetButton->gameObject().SetActive(pays);
    if (_parts.resetForbidButton != nullptr && _parts.resetForbidButton->activeSelf() == pays)
        _parts.resetForbidButton->SetActive(!pays);
}

void ContinentInfoPanel::OnMoneyAmountChanged(const double&) {
    UpdateResetData();
}

void ContinentInfoPanel::OnResetUpgradeChanged(IContinentUpgrade* const&) {
    UpdateResetData();
}

// Button handlers have their own flag, separate from _dataListening, because the data handlers are
// attached by SetCard and not by enabling.
void ContinentInfoPanel::OnEnable() {
    if (_buttonsListening) return;
    if (_parts.enterContinentButton != nullptr)
        _parts.enterContinentButton->onClick.Add(this, "enter", [this] { Enter(); });
    if (_parts.resetButton != nullptr)
        _parts.resetButton->onClick.Add(this, "reset", [this] { Reset(); });
    if (_parts.closeButton != nullptr)
        _parts.closeButton->onClick.Add(this, "close", [this] { Close(); });
    _buttonsListening = true;
}

void ContinentInfoPanel::OnDisable() {
    // Placed before the early return so the data handlers go even if no button handlers were
    // added. Enabling again does not bring them back; that takes another SetCard.
    Unlisten();
    if (!_buttonsListening) return;
    if (_parts.enterContinentButton != nullptr)
        _parts.enterContinentButton->onClick.Remove(this, "enter");
    if (_parts.resetButton != nullptr) _parts.resetButton->onClick.Remove(this, "reset");
    if (_parts.closeButton != nullptr) _parts.closeButton->onClick.Remove(this, "close");
    _buttonsListening = false;
}

void ContinentInfoPanel::Enter() {
    ContinentComponent* continent = _continentComponent.Get();
    WorldMapContinentController* card = _worldMapContinentController.Get();
    if (continent == nullptr || (card != nullptr && card->IsResetRunning())) return;
    // Copied before HideActive, so the event does not depend on what hiding does to the panel or
    // the record.
    const std::string id = continent->Record().Id;
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
    GameEvents::OnSelectedContinentChanged.Raise(id);
}

// Resets nothing itself: it opens the ResetProgress panel and hands it the same card.
void ContinentInfoPanel::Reset() {
    WorldMapContinentController* card = _worldMapContinentController.Get();
    if (card == nullptr || card->IsResetRunning()) return;
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
        // This provider lives only until the end of the block, so the opened panel has to read the
        // card during Open and not keep the provider.
        const Modules::UI::DataProvider data(card);
        ui->Open(Modules::UI::PanelIds::ResetProgress, &data);
    }
}

void ContinentInfoPanel::Close() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
}
