// Crew prices and the role states that follow a crew member's level.
#include "passages/CrewMemberDataController.h"

// Prices and applies one crew member's level-ups and passes them on to the role states. Upgrade
// changes the referenced record and raises OnUpgraded; a role bound through Initialize then casts
// the settings to its own type and recomputes its values. The record and settings are held by
// reference and must outlive the controller.
CrewMemberDataController::CrewMemberDataController(std::string passageId, ::CrewMember& crewMember,
                                                   const CrewMemberSettings& settings,
                                                   double balanceMultiplier)
    : CrewMember(crewMember),
      Settings(settings),
      PassageId(std::move(passageId)),
      _balanceMultiplier(balanceMultiplier) {}

// The factor depends on the level before the purchase: 0 is the hire, and with an evolve interval
// of 5, level 5 takes the evolve factor and level 6 the base one.
double CrewMemberDataController::Price() const {
    const int level = CrewMember.Level;
    double factor = level == 0   ? BUY_PRICE_MULTIPLIER
                    : IsEvolve() ? EVOLVE_PRICE_MULTIPLIER
                                 : BASE_PRICE_MULTIPLIER;
    return Settings.GetUpgradePrice(level) * _balanceMultiplier * factor;
}

void CrewMemberDataController::Upgrade() {
    // Raised before the event, because the listeners read the level from this record.
    CrewMember.Level += 1;
    OnUpgraded.Raise();
}

// The level cap holds in every case; money is compared only outside evolve levels.
bool CrewMemberDataController::UpgradeAvailable(double money, int) const {
    return (IsEvolve() || money >= Price()) && CrewMember.Level < Settings.MaxUpgradeLevel();
}

// The derived part is already gone here, so the base Deinitialize runs and unsubscribes the role.
CrewMemberBase::~CrewMemberBase() {
    Deinitialize();
}

void CrewMemberBase::Initialize(CrewMemberDataController& controller) {
    if (_controller) _controller->OnUpgraded.Remove(this, "crew-role");
    // Keeps a second Initialize with the same controller from subscribing twice.
    controller.OnUpgraded.Remove(this, "crew-role");
    _controller = &controller;
    _crewMemberId = controller.CrewMember.Id;
    controller.OnUpgraded.Add(this, "crew-role", [this] { OnUpgraded(); });
    OnUpgraded();
}

// Level() falls to 0, but values already computed stay as they were.
void CrewMemberBase::Deinitialize() {
    if (_controller) _controller->OnUpgraded.Remove(this, "crew-role");
    _controller = nullptr;
}

CrewMemberCaptain::CrewMemberCaptain(RandomSource random) : _random(std::move(random)) {}

bool CrewMemberCaptain::IsCrit() const {
    // Without a source the draw is 1, which no chance up to 1 exceeds, so there is no crit.
    float draw = _random ? _random() : 1.0f;
    return draw < _currentCritChance;
}

void CrewMemberCaptain::OnUpgraded() {
    _crewMemberSettingsCaptain =
        _controller ? dynamic_cast<const CrewMemberSettingsCaptain*>(&_controller->Settings)
                    : nullptr;
    // Settings of another role leave the previous values in place.
    if (!_crewMemberSettingsCaptain) return;
    _currentCritChance = _crewMemberSettingsCaptain->GetCritChance(Level());
    _currentCritValue = _crewMemberSettingsCaptain->_critIncomeMultiplier;
}

void CrewMemberCashier::OnUpgraded() {
    _crewMemberSettingsCashier =
        _controller ? dynamic_cast<const CrewMemberSettingsCashier*>(&_controller->Settings)
                    : nullptr;
    if (!_crewMemberSettingsCashier) return;
    _incomeCoeff = _crewMemberSettingsCashier->GetIncomeRiseCoeff(Level());
}

float CrewMemberMechanic::CurrentPriceCoeff() const {
    if (_controller == nullptr || _crewMemberSettingsMechanic == nullptr) return _currentPriceCoeff;
    return _crewMemberSettingsMechanic->PriceCoeff(Level());
}

void CrewMemberMechanic::OnUpgraded() {
    _crewMemberSettingsMechanic =
        _controller ? dynamic_cast<const CrewMemberSettingsMechanic*>(&_controller->Settings)
                    : nullptr;
    if (!_crewMemberSettingsMechanic) return;
    _currentPriceCoeff = _crewMemberSettingsMechanic->PriceCoeff(Level());
}
