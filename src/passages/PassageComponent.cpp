// Passage runtime: element set-up, the two income modes and the passage purchase.
#include "passages/PassageComponent.h"

#include "core/GameEvents.h"
#include "economy/BalanceSettings.h"
#include "economy/ContinentComponent.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

#include <cmath>

namespace {

// Builds the working data of one passage from its settings and saved record, then pays its income
// in one of two modes. Initialize has to run first: it adds missing records, makes the controllers
// on top of them and looks up the three upgrades the income formula reads. After that SetActive
// switches between forwarding a global money event and a coroutine that pays a calculated rate,
// and both end in OnMoneyRecieved. Upgrade events and Buy drop the cached rate here and on the
// continent, so the next reader recalculates it. Detach ends both modes for good.
template <class E>
void EnsureList(RecordList<E>& list) {
    if (!list) list = MakeRecordList<E>();
}

// Linear search that skips null entries and returns the first match. The list itself must exist,
// so EnsureList comes first. The result is a bare pointer to an object the list's shared pointer
// owns, so it stays valid when later push_backs move the list's storage.
template <class E>
E* FindById(RecordList<E>& list, const std::string& id) {
    for (auto& e : *list)
        if (e && e->Id == id) return e.get();
    return nullptr;
}
} // namespace

// Meant to run once per component: the member vectors are only appended to, so a second call would
// double every element. The settings and the continent are kept as plain pointers and must outlive
// this runtime.
void PassageComponent::Initialize(const ::PassageSettings& passageSettings,
                                  std::shared_ptr<::Passage> passage, ContinentComponent& continent,
                                  bool isActive) {
    _passageSettings = &passageSettings;
    _passage = std::move(passage);
    _continent = &continent;
    ::Passage& record = *_passage;
    EnsureList(record.Houses);
    EnsureList(record.Crew);
    EnsureList(record.FerriesUpgrades);
    EnsureList(record.Transports);
    const std::string& passageId = passageSettings.PassageId();
    const auto& balance = Balance::Settings();

    // Crew first: the passage-wide upgrades read the mechanic's discount.
    const double crewMultiplier = balance.Passage(passageId, Quavelo::PassageEntity::CrewUpgrade);
    for (const auto& settings : passageSettings.CrewMemberSettings()) {
        CrewMember* member = FindById(record.Crew, settings->CrewMemberId());
        if (member == nullptr) {
            // A crew member the record lacks starts at 0, while the passage-wide upgrades below
            // start at 1.
            record.Crew->push_back(std::make_shared<CrewMember>(settings->CrewMemberId(), 0));
            member = record.Crew->back().get();
        }
        auto controller = std::make_unique<CrewMemberDataController>(passageId, *member, *settings,
                                                                     crewMultiplier);
        std::unique_ptr<CrewMemberBase> role;
        // The class of the settings object picks the role. The captain takes its random source as
        // a function instead of calling the generator itself.
        if (dynamic_cast<const CrewMemberSettingsCaptain*>(settings.get())) {
            role = std::make_unique<CrewMemberCaptain>([] { return platform::Random::Value(); });
        } else if (dynamic_cast<const CrewMemberSettingsCashier*>(settings.get())) {
            role = std::make_unique<CrewMemberCashier>();
        } else if (dynamic_cast<const CrewMemberSettingsMechanic*>(settings.get())) {
            role = std::make_unique<CrewMemberMechanic>();
        }
        if (role) role->Initialize(*controller);
        _crewMemberDataControllers.push_back(std::move(controller));
        // Stored even when no role matched, which keeps this vector index for index with the
        // controllers. The null entries are why GetCrewMemberById tests each pointer.
        _crewMembers.push_back(std::move(role));
    }

    // Null when the passage has no mechanic, and that null is handed to each upgrade below.
    const auto* mechanic =
        dynamic_cast<const CrewMemberMechanic*>(GetCrewMemberById(CrewIds::MECHANIC));
    for (const auto& settings :
         passageSettings.PassageFerriesUpgradesSettings().FerriesUpgradesSettings()) {
        GeneralPassageTransportUpgrade* upgrade = FindById(record.FerriesUpgrades, settings.Id);
        if (upgrade == nullptr) {
            record.FerriesUpgrades->push_back(
                std::make_shared<GeneralPassageTransportUpgrade>(settings.Id, 1));
            upgrade = record.FerriesUpgrades->back().get();
        }
        _generalUpgradesDatas.push_back(
            std::make_unique<PassageTransportUpgradesData>(*upgrade, settings, mechanic));
        _generalUpgradesDatas.back()->OnUpgraded.Add(this, &PassageComponent::OnGeneralUpgraded);
    }

    for (const auto& settings : passageSettings.PassageHouseSettings()) {
        const std::string& id = settings->Id();
        // A shared pointer rather than FindById's bare one, because PassageHouseData shares
        // ownership of the record with the list.
        std::shared_ptr<PassageHouse> house;
        for (auto& h : *record.Houses)
            if (h && h->Id == id) {
                house = h;
                break;
            }
        if (!house) {
            // The lighthouse needs its own record class: the cast further down must succeed for it
            // to get the controller with levels.
            if (id == PassageHouseIds::HOUSE_LIGHTHOUSE) {
                house = std::make_shared<PassageLighthouse>(id, settings->IsBought(), 0);
            } else if (id == PassageHouseIds::HOUSE_CREW || id == PassageHouseIds::HOUSE_HANGAR ||
                       id == PassageHouseIds::HOUSE_PIER) {
                house = std::make_shared<PassageHouse>(id, settings->IsBought());
            } else {
                throw platform::ContentError("Passages/" + passageId, "passageHouseSettings",
                                             "unknown house id \"" + id + "\"");
            }
            record.Houses->push_back(house);
        }
        std::shared_ptr<PassageHouseDataController> controller;
        const auto* lighthouseSettings =
            dynamic_cast<const PassageHouseLighthouseSettings*>(settings.get());
        auto* lighthouse = dynamic_cast<PassageLighthouse*>(house.get());
        // Id, settings class and record class must all agree. If one does not, the house gets the
        // plain controller and LighthouseDataController will not find it.
        if (id == PassageHouseIds::HOUSE_LIGHTHOUSE && lighthouseSettings && lighthouse) {
            controller = std::make_shared<PassageLightHouseDataController>(
                passageId, *lighthouseSettings, *lighthouse,
                balance.Passage(passageId, Quavelo::PassageEntity::LightHouseUpgrade));
        } else {
            controller = std::make_shared<PassageHouseDataController>(passageId, *settings, *house);
        }
        _passageHouses.push_back(PassageHouseData{settings.get(), house, passageId, controller});
    }

    const double transportMultiplier =
        balance.Passage(passageId, Quavelo::PassageEntity::TransportUpgrade);
    for (const auto& slot : passageSettings.PassageTransportInfos()) {
        Transport* transport = FindById(record.Transports, slot.Id);
        if (transport == nullptr) {
            // Slots the settings mark as bought start at 1, the others at 0. Both kinds get a
            // controller, so a slot can be looked up before it is owned.
            record.Transports->push_back(
                std::make_shared<Transport>(slot.Id, slot.IsBought ? 1 : 0));
            transport = record.Transports->back().get();
        }
        _transportDataControllers.push_back(std::make_unique<TransportDataController>(
            passageId, *transport, slot, transportMultiplier));
        _transportDataControllers.back()->OnUpgraded.Add(this,
                                                         &PassageComponent::OnTransportUpgraded);
    }

    // Looked up after the upgrade loop has filled the vector. The pointers stay good because each
    // upgrade is a separate heap object; an id the settings lack gives null, which the formula
    // counts as 0.
    _incomeUpgrade = GetGeneralUpgradeData(FerryUpgradeIds::INCOME);
    _capacityUpgrade = GetGeneralUpgradeData(FerryUpgradeIds::CAPACITY);
    _durationUpgrade = GetGeneralUpgradeData(FerryUpgradeIds::DURATION);
    _baseIncomePerSecond = balance.Passage(passageId, Quavelo::PassageEntity::IncomePerSecond);
    _initialized = true;
    // Exactly one mode from the start: live on screen, passive off screen.
    _isActive = !isActive;
    // SetActive ignores a value equal to the current one, so the flag was set to the opposite to
    // make this first call take effect.
    SetActive(isActive);
}

// The old mode is shut down before the new one starts, so the two never pay at the same time. The
// _subscribed flag keeps the global listener from being added or removed twice.
void PassageComponent::SetActive(bool isActive) {
    if (_detached || isActive == _isActive) return;
    if (isActive) {
        StopPassive();
        if (!_subscribed) {
            GameEvents::OnPassageMoneyRecieved.Add(this, &PassageComponent::OnPassageMoneyRecieved);
            _subscribed = true;
        }
    } else {
        if (_subscribed) {
            GameEvents::OnPassageMoneyRecieved.Remove(this,
                                                      &PassageComponent::OnPassageMoneyRecieved);
            _subscribed = false;
        }
        StartPassive();
    }
    _isActive = isActive;
}

// One-way: once _detached is set, SetActive does nothing. OnDestroying is left alone here because
// OnDestroy still has to raise it.
void PassageComponent::Detach() {
    if (_detached) return;
    if (_subscribed) {
        GameEvents::OnPassageMoneyRecieved.Remove(this, &PassageComponent::OnPassageMoneyRecieved);
        _subscribed = false;
    }
    StopPassive();
    OnMoneyRecieved.Clear();
    OnBought.Clear();
    _detached = true;
}

// The event goes out even if Detach ran earlier; the Detach call then returns at once.
void PassageComponent::OnDestroy() {
    OnDestroying.Raise(this);
    OnDestroying.Clear();
    Detach();
}

bool PassageComponent::IsPassiveRunning() const {
    return _passiveIncomeCoroutine.IsValid() && IsRoutineRunning(_passiveIncomeCoroutine);
}

void PassageComponent::StartPassive() {
    if (IsPassiveRunning()) return;
    _passiveIncomeCoroutine = StartRoutine(PassiveIncomeRoutine(this));
}

// The time gathered towards the next payment lives inside the coroutine, so stopping drops it: 4
// of the 5 seconds waited pays nothing.
void PassageComponent::StopPassive() {
    if (_passiveIncomeCoroutine.IsValid()) StopRoutine(_passiveIncomeCoroutine);
    _passiveIncomeCoroutine = {};
}

// Static, with the component passed as a bare pointer that the loop uses after every resume. The
// routine must therefore be stopped before the component goes, which Detach does.
platform::Routine PassageComponent::PassiveIncomeRoutine(PassageComponent* self) {
    float accumulated = 0.0f;
    for (;;) {
        // With 4.9 s gathered and a 0.3 s frame the sum is 5.2 s; at 10 per second that pays 52,
        // not 50.
        accumulated += platform::Time::deltaTime();
        if (accumulated >= PASSIVE_INCOME_INTERVAL) {
            // One payment for the whole accumulated time: a long frame pays once.
            if (self->OnMoneyRecieved.HasListeners()) {
                const double money = self->IncomePerSecond() * static_cast<double>(accumulated);
                self->OnMoneyRecieved.Raise(self, money);
            }
            // Reset outside the listener check, so an interval with nobody listening is lost and
            // not paid later.
            accumulated = 0.0f;
        }
        co_await platform::NextFrame();
    }
}

// The event is global and carries a passage id, so deliveries of other passages are filtered out
// here.
void PassageComponent::OnPassageMoneyRecieved(const std::string& passageId, const double& money) {
    if (passageId == _passageSettings->PassageId()) OnMoneyRecieved.Raise(this, money);
}

double PassageComponent::CalculateIncomePerSecond() const {
    if (!_passage || !_passage->IsBought) return 0.0;
    const double income = _incomeUpgrade ? _incomeUpgrade->Value() : 0.0;
    // Capacity counts in whole units: 3.7 is used as 3.
    const double capacity = _capacityUpgrade ? std::trunc(_capacityUpgrade->Value()) : 0.0;
    const double duration = _durationUpgrade ? _durationUpgrade->Value() : 0.0;
    double sum = 0.0;
    for (const auto& t : _transportDataControllers) sum += t->IncomeCoeffValue();
    const double base = _baseIncomePerSecond;
    // The trip-time divisor goes through single precision, as the trip cycle computes it.
    const float d = (static_cast<float>(duration) + 2.0f) * 2.0f;
    // With income 10, capacity 3, coefficients summing to 3, base 5 and duration 1, the divisor is
    // (1 + 2) * 2 = 6 and the result 95 / 6, about 15.8. Without a duration upgrade the divisor is
    // 4; without income or capacity only the base is left.
    return (income * capacity * sum + base) / static_cast<double>(d);
}

double PassageComponent::IncomePerSecond() const {
    if (!_incomeKnown) {
        _incomePerSecond = CalculateIncomePerSecond();
        _incomeKnown = true;
    }
    return _incomePerSecond;
}

// Whatever changes an input of the formula must end up here, or IncomePerSecond keeps returning
// the old figure.
void PassageComponent::InvalidateIncome() {
    _incomeKnown = false;
    if (_continent != nullptr) _continent->InvalidateIncome();
}

void PassageComponent::OnTransportUpgraded(TransportDataController* const&) {
    InvalidateIncome();
}

void PassageComponent::OnGeneralUpgraded(PassageTransportUpgradesData* const&) {
    InvalidateIncome();
}

// A balance equal to the price is enough: 500 against 500 leaves 0. The record is marked and the
// cached rate dropped before OnBought, so listeners see the passage as bought and read the new
// income.
bool PassageComponent::Buy() {
    if (_continent == nullptr || _passage->IsBought) return false;
    ContinentDataController& data = _continent->ContinentDataController();
    const double price = _passageSettings->Price();
    if (data.Money() < price) return false;
    data.SetMoney(data.Money() - price);
    _passage->IsBought = true;
    InvalidateIncome();
    OnBought.Raise(this);
    return true;
}

const PassageTransportUpgradesData*
PassageComponent::GetGeneralUpgradeData(std::string_view id) const {
    for (const auto& d : _generalUpgradesDatas)
        if (d->Upgrade.Id == id) return d.get();
    return nullptr;
}

PassageTransportUpgradesData* PassageComponent::GetGeneralUpgradeData(std::string_view id) {
    for (auto& d : _generalUpgradesDatas)
        if (d->Upgrade.Id == id) return d.get();
    return nullptr;
}

CrewMemberBase* PassageComponent::GetCrewMemberById(const std::string& id) const {
    for (const auto& m : _crewMembers)
        if (m && m->CrewMemberId() == id) return m.get();
    return nullptr;
}

// Works for members without a role as well, since each one has a controller.
CrewMemberDataController* PassageComponent::GetCrewMemberDataById(const std::string& id) const {
    for (const auto& c : _crewMemberDataControllers)
        if (c->CrewMember.Id == id) return c.get();
    return nullptr;
}

// Found by controller class, not by house id.
PassageLightHouseDataController* PassageComponent::LighthouseDataController() const {
    for (const auto& h : _passageHouses)
        if (auto* c = dynamic_cast<PassageLightHouseDataController*>(h.Controller.get())) return c;
    return nullptr;
}

// Points into the vector itself, so the result is valid only while no house is added or removed.
PassageComponent::PassageHouseData* PassageComponent::GetPassageHouseById(const std::string& id) {
    for (auto& h : _passageHouses)
        if (h.Settings->Id() == id) return &h;
    return nullptr;
}

const PassageComponent::PassageHouseData*
PassageComponent::GetPassageHouseById(const std::string& id) const {
    for (const auto& h : _passageHouses)
        if (h.Settings->Id() == id) return &h;
    return nullptr;
}

TransportDataController* PassageComponent::GetTransportDataById(const std::string& id) const {
    for (const auto& t : _transportDataControllers)
        if (t->Transport.Id == id) return t.get();
    return nullptr;
}
