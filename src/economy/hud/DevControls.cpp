// The development controls' actions.
#include "economy/hud/DevControls.h"

#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "ui/DataProvider.h"
#include "ui/SettingsPanel.h"
#include "ui/UI.h"

#include <algorithm>

namespace {
// Gives development buttons direct access to levels, money, doubloons, experience and the offline
// panel, bypassing the prices and claims of normal play. Most act on the current continent and do
// nothing without one.
constexpr const char* TAG = "dev";
}

void DevControls::Awake() {
    gameObject().SetActive(Quavelo::SettingsPanel::IsDevMode());
}

void ChangeAccountLevelButton::OnClick() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent == nullptr) return;
    // Levels are raised without the level reward; a count of 0 or less changes nothing.
    for (int i = 0; i < _count; ++i) continent->ContinentDataController().LvlUp();
    platform::Log::Infof(TAG, "{}: level {}", continent->Record().Id, continent->Record().Level);
}

void ChangeHardCurrency::OnClick() {
    auto& doubloons = Modules::Saves::Saves::Doubloon();
    // A negative count takes doubloons away.
    doubloons.SetValue(doubloons.Value() + _count);
}

void ChangeSoftCurrency::OnClick() {
    if (_reset) {
        Reset();
        return;
    }
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent == nullptr) return;
    auto& data = continent->ContinentDataController();
    // The floor of 1 lets multiplication work from an empty balance: 0 with a factor of 10 becomes
    // 10.
    data.SetMoney(std::max(data.Money(), 1.0) * _coeff);
}

void ChangeSoftCurrency::Reset() {
    if (ContinentComponent* continent = ContinentsController::CurrentContinent())
        continent->ContinentDataController().SetMoney(0.0);
}

void CompleteLevelExpButton::OnClick() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent == nullptr) return;
    const double remaining = continent->Record().RemainingExp;
    // Adds exactly what is missing, so the level becomes ready to claim; a finished one is left
    // alone.
    if (remaining > 0.0) continent->ContinentDataController().AddExp(remaining);
}

void ShowOfflineRewardButton::OnClick() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (continent == nullptr || ui == nullptr) return;
    // Hours become seconds: 2 gives 7200.
    const Modules::UI::DataProvider data(continent->CalculateOfflineRewardForTime(_hours * 3600.0));
    ui->CreateSinglePanel(Modules::UI::PanelIds::OfflineReward, &data);
}
