// The continent map's money and level-button switch.
#include "economy/hud/ContinentMapInfoBar.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "economy/hud/GetLevelButton.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_atlas.h"
#include "ui/MoneyLabel.h"

namespace {
// Keeps the money label, money icon and level controls in step with the current continent while
// the bar is enabled. OnEnable subscribes and pulls the present state, the events then push
// changes, and OnDisable undoes every subscription. Bind and Unbind move the per-continent money
// subscription whenever the active continent changes, with _currentContinent remembering whom to
// unsubscribe from.
constexpr double PRECISION = 100.0;

// Parts left null are skipped, and SetActive is called only on a real change.
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void ContinentMapInfoBar::OnEnable() {
    // Removing before adding keeps a repeated enable from subscribing twice, which would run the
    // handler twice per change.
    GlobalInfo::OnWorldMoneyChanged.Remove(this, &ContinentMapInfoBar::OnWorldMoneyChanged);
    GlobalInfo::OnWorldMoneyChanged.Add(this, &ContinentMapInfoBar::OnWorldMoneyChanged);
    Bind(ContinentsController::CurrentContinent());
    if (_parts.getLevelButton != nullptr) {
        _parts.getLevelButton->OnActivityChanged.Remove(this,
                                                        &ContinentMapInfoBar::OnActivityChanged);
        _parts.getLevelButton->OnActivityChanged.Add(this, &ContinentMapInfoBar::OnActivityChanged);
        // The event reports changes only, so the present state is applied by hand once.
        OnActivityChanged(_parts.getLevelButton->IsActive());
    }
    GameEvents::OnActiveContinentChanged.Remove(this,
                                                &ContinentMapInfoBar::OnActiveContinentChanged);
    GameEvents::OnActiveContinentChanged.Add(this, &ContinentMapInfoBar::OnActiveContinentChanged);
}

void ContinentMapInfoBar::OnDisable() {
    GlobalInfo::OnWorldMoneyChanged.Remove(this, &ContinentMapInfoBar::OnWorldMoneyChanged);
    GameEvents::OnActiveContinentChanged.Remove(this,
                                                &ContinentMapInfoBar::OnActiveContinentChanged);
    if (_parts.getLevelButton != nullptr)
        _parts.getLevelButton->OnActivityChanged.Remove(this,
                                                        &ContinentMapInfoBar::OnActivityChanged);
    Unbind();
}

void ContinentMapInfoBar::OnActiveContinentChanged(ContinentComponent* const& continent) {
    Unbind();
    Bind(continent);
}

void ContinentMapInfoBar::Bind(ContinentComponent* continent) {
    // With no continent, the label and icon keep what they last showed.
    if (continent == nullptr) return;
    _currentContinent = continent;
    auto& data = continent->ContinentDataController();
    data.OnMoneyAmountChanged.Remove(this, &ContinentMapInfoBar::OnMoneyAmountChanged);
    data.OnMoneyAmountChanged.Add(this, &ContinentMapInfoBar::OnMoneyAmountChanged);
    const std::string& icon = continent->Settings().MoneyIcon();
    // An icon name the atlas does not have leaves the current sprite in place.
    if (_parts.moneyIcon != nullptr && !icon.empty() && platform::ui::SpriteAtlas::Has(icon))
        _parts.moneyIcon->sprite = icon;
    ShowMoney(data.Money());
}

void ContinentMapInfoBar::Unbind() {
    // A continent that is already gone yields null here, and there is nothing to unsubscribe from.
    if (ContinentComponent* c = _currentContinent.Get())
        c->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &ContinentMapInfoBar::OnMoneyAmountChanged);
    _currentContinent.Reset();
}

void ContinentMapInfoBar::OnWorldMoneyChanged(const double& money) {
    ShowMoney(money);
}

void ContinentMapInfoBar::OnMoneyAmountChanged(const double& money) {
    ShowMoney(money);
}

void ContinentMapInfoBar::OnActivityChanged(const bool& active) {
    // Progress bar and button are opposites, so one flag drives both.
    SetShown(_parts.progressBarObject, !active);
    SetShown(_parts.lvlUpButtonObject, active);
}

// The leading :: selects the free function; without it the name would find this member, which
// takes one argument.
void ContinentMapInfoBar::ShowMoney(double money) {
    ::ShowMoney(_parts.moneyLabel, money, PRECISION);
}
