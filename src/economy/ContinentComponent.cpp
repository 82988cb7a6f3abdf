// Continent runtime: passages, delivery booking, reveal, offline value and the reset.
#include "economy/ContinentComponent.h"

#include "boosters/ContinentBoosterProposal.h"
#include "boosters/ContinentBoostersController.h"
#include "core/Saves.h"
#include "economy/BalanceSettings.h"
#include "events/ContinentEventsController.h"
#include "passages/BuyPassageController.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"

#include <algorithm>

namespace {
constexpr const char* TAG = "Continent";
}

// The level comes straight from the record, so a passage condition tested during a level-up
// already sees the raised level.
int ContinentComponent::ConditionViewImpl::Level() const {
    return _owner._record->Level;
}
// Searches the saved records, not the running passages, so a passage counts as soon as
// CheckPassages has stored its record, before its runtime exists. Null list entries are skipped,
// and null means no record has that id.
const Passage*
ContinentComponent::ConditionViewImpl::FindPassage(const std::string& passageId) const {
    if (!_owner._record->Passages) return nullptr;
    for (const auto& p : *_owner._record->Passages)
        if (p && p->Id == passageId) return p.get();
    return nullptr;
}
double ContinentComponent::ConditionViewImpl::Money() const {
    return _owner._continentDataController->Money();
}
// Goes through the data controller, so a condition that changes money gets the same finite check
// and the same events as earned money.
void ContinentComponent::ConditionViewImpl::SetMoney(double value) {
    _owner._continentDataController->SetMoney(value);
}

// The order matters. The record's lists must exist before anything walks them, and the data
// controller must exist before the boosters, events and upgrades, because Settings() reads through
// it. Its constructor also repairs the level, so CheckPassages, which comes last, tests its
// conditions against a valid one.
void ContinentComponent::Initialize(std::shared_ptr<Continent> record,
                                    std::shared_ptr<Quavelo::World> world,
                                    const ContinentSettings& settings) {
    _record = std::move(record);
    _world = std::move(world);
    if (!_record->Passages) _record->Passages = MakeRecordList<Passage>();
    if (!_record->Ugrades) _record->Ugrades = MakeRecordList<IContinentUpgrade>();
    _continentDataController =
        std::make_unique<::ContinentDataController>(settings, *_record, *_world);
    // An already attached component is reused, so the object never gets a second one from here.
    _continentBoostersController = gameObject().GetComponent<ContinentBoostersController>();
    if (_continentBoostersController == nullptr)
        _continentBoostersController = gameObject().AddComponent<ContinentBoostersController>();
    if (gameObject().GetComponent<ContinentBoosterProposal>() == nullptr)
        gameObject().AddComponent<ContinentBoosterProposal>();
    _continentBoostersController->Initialize(*this);
    auto* events = gameObject().GetComponent<ContinentEventsController>();
    if (events == nullptr) events = gameObject().AddComponent<ContinentEventsController>();
    events->Initialize(*this);
    _continentDataController->OnLevelUp.Add(this, &ContinentComponent::OnLevelUp);
    InitializeUpgrades();
    CheckPassages();
}

// Pairs each configured upgrade with its saved record by id, so a saved upgrade keeps its level
// and a missing one is created at level 1. Runs once per data controller, since each call appends
// to ContinentUpgrades.
void ContinentComponent::InitializeUpgrades() {
    auto& upgrades = *_record->Ugrades;
    for (const auto& entry : Settings().ContinentUpgradesSettings().UpgradesSettings()) {
        std::shared_ptr<IContinentUpgrade> upgrade;
        for (const auto& u : upgrades)
            if (u && u->Id() == entry->Id()) {
                upgrade = u;
                break;
            }
        if (!upgrade) {
            if (entry->Id() == ContinentUpgradesIds::UPGRADE_INCOME) {
                upgrade = std::make_shared<ContinentUpgradeIncome>();
            } else if (entry->Id() == ContinentUpgradesIds::UPGRADE_RESET) {
                upgrade = std::make_shared<ContinentUpgradeReset>();
            } else {
                // An id without a matching class stops the setup with a content error instead of
                // being skipped.
                throw platform::ContentError(Settings().ContinentId(), "continentUpgradesSettings",
                                             "unknown continent upgrade id \"" + entry->Id() +
                                                 "\"");
            }
            upgrade->SetLevel(1);
            upgrade->SetId(entry->Id());
            upgrades.push_back(upgrade);
        }
        upgrade->Initialize(entry.get());
        // The data controller gets a plain pointer; the record's list is the owner. A reset leaves
        // that list alone, so these pointers stay valid across it.
        _continentDataController->ContinentUpgrades.push_back(upgrade.get());
    }
}

// Builds a record with empty lists, so code walking them needs no null check. The caller must add
// it to the continent's record. A passage whose open condition already holds starts as bought,
// without a purchase.
std::shared_ptr<Passage> ContinentComponent::CreatePassage(const PassageSettings& passageSettings) {
    auto passage = std::make_shared<Passage>();
    passage->Id = passageSettings.PassageId();
    passage->Crew = MakeRecordList<CrewMember>();
    passage->Houses = MakeRecordList<PassageHouse>();
    passage->Transports = MakeRecordList<Transport>();
    passage->FerriesUpgrades = MakeRecordList<GeneralPassageTransportUpgrade>();
    passage->IsBought = passageSettings.CheckIsOpen(_conditionView);
    passage->IsUnlocked = false;
    return passage;
}

PassageComponent* ContinentComponent::FindPassage(const std::string& passageId) const {
    for (PassageComponent* p : _activePassages)
        if (p->PassageSettings().PassageId() == passageId) return p;
    return nullptr;
}

// Safe to repeat: a passage with a runtime is skipped, one with a saved record gets its runtime
// without a display test, and only one with neither has to pass that test or be marked
// InitAtStart. Records are stored as the loop goes, so a later passage's condition can already
// find an earlier one.
void ContinentComponent::CheckPassages() {
    const auto& all = Settings().PassegesInContinentSettings();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PassageSettings& settings = *all[i];
        const std::string& id = settings.PassageId();
        if (FindPassage(id) != nullptr) continue;
        std::shared_ptr<Passage> record;
        for (const auto& p : *_record->Passages)
            if (p && p->Id == id) {
                record = p;
                break;
            }
        if (!record) {
            if (!settings.CheckIsDisplayed(_conditionView) && !settings.InitAtStart()) continue;
            record = CreatePassage(settings);
            _record->Passages->push_back(record);
            if (record->IsBought) {
                platform::Log::Infof(TAG, "passage {} unlocked", id);
                BuyPassageController::OnPassageUnlock.Raise(id);
            }
        }
        platform::GameObject* child = platform::GameObject::Create(id, transform());
        auto* passage = child->AddComponent<PassageComponent>();
        // Both handlers are attached before Initialize, so nothing the passage raises while
        // starting is lost.
        passage->OnMoneyRecieved.Add(this, &ContinentComponent::OnPassageMoneyRecieved);
        passage->OnBought.Add(this, &ContinentComponent::OnPassageBoughtHandler);
        passage->Initialize(settings, record, *this, _isActive);
        // Settings order, whatever order the passages appeared in.
        auto at = _activePassages.begin();
        // Finds the first active passage that stands later in the settings and inserts before it.
        // With settings A, B, C and A, C active, B has index 1: A at 0 is passed, C at 2 stops the
        // search, and the result is A, B, C.
        while (at != _activePassages.end()) {
            const auto pos = std::find_if(all.begin(), all.end(), [&](const auto& s) {
                return s->PassageId() == (*at)->PassageSettings().PassageId();
            });
            if (static_cast<std::size_t>(pos - all.begin()) > i) break;
            ++at;
        }
        _activePassages.insert(at, passage);
        InvalidateIncome();
    }
}

void ContinentComponent::SetActive(bool isActive) {
    _isActive = isActive;
    for (PassageComponent* p : _activePassages) p->SetActive(isActive);
}

// Books one payment twice: in full to the shared balance, and as experience, scaled only while the
// level is inside the passage's inclusive window. With a window of 5 to 10 and a coefficient of
// 0.5, 200 money gives 100 experience at level 10 but 200 at level 11.
void ContinentComponent::OnPassageMoneyRecieved(PassageComponent* const& passage,
                                                const double& money) {
    ::ContinentDataController& data = *_continentDataController;
    data.SetMoney(data.Money() + money);
    const PassageSettings& settings = passage->PassageSettings();
    const int level = _record->Level;
    const bool inWindow =
        level >= settings.LevelStartInclude() && level <= settings.LevelEndInclude();
    data.AddExp(inWindow ? money * settings.MoneyToExpCoeff() : money);
}

void ContinentComponent::OnPassageBoughtHandler(PassageComponent* const& passage) {
    // The passage keeps the continent's mode: a purchase off screen stays passive.
    passage->SetActive(_isActive);
    // A purchase can satisfy another passage's condition, so the reveal runs before the event and
    // listeners find the new passages in place.
    CheckPassages();
    OnPassageBought.Raise();
}

void ContinentComponent::OnLevelUp(const int&) {
    CheckPassages();
    OnContinentLevelChanged.Raise(_record->Level);
}

void ContinentComponent::Unlisten(PassageComponent& passage) {
    passage.OnMoneyRecieved.Remove(this, &ContinentComponent::OnPassageMoneyRecieved);
    passage.OnBought.Remove(this, &ContinentComponent::OnPassageBoughtHandler);
}

// Boosters are retired first, then the record is reset, the old runtimes are removed and new ones
// are built from the emptied record. The level-up subscription and _isActive are kept, so the new
// passages start in the continent's current mode.
void ContinentComponent::ResetProgress() {
    // Listeners drop their multipliers before the list goes.
    if (_continentBoostersController) _continentBoostersController->DeactivateAll();
    _continentDataController->Reset();
    for (PassageComponent* p : _activePassages) {
        Unlisten(*p);
        // The old runtime still holds its record until its object is gone at the end of the
        // frame; detached, it can neither earn nor listen in the meantime.
        p->Detach();
        platform::GameObject::Destroy(&p->gameObject());
    }
    // Must be empty before CheckPassages, which would otherwise find the old runtimes by id and
    // build nothing.
    _activePassages.clear();
    InvalidateIncome();
    Modules::Saves::Saves::TotalResetsCount().Add(1);
    if (_continentBoostersController) {
        // Run again after the data controller's Reset, because the record now holds a different
        // booster list.
        _continentBoostersController->Deinitialize();
        _continentBoostersController->Initialize(*this);
    }
    CheckPassages();
}

double ContinentComponent::CalculateIncomePerSecond() const {
    double sum = 0.0;
    for (const PassageComponent* p : _activePassages) sum += p->CalculateIncomePerSecond();
    return sum;
}

// Sums the passages' kept figures once and returns that sum until InvalidateIncome is called.
// Anything that changes a passage's income or the passage set must call it, or the old figure
// stays.
double ContinentComponent::IncomePerSecond() const {
    if (!_incomeKnown) {
        // Summed in passage order, like CalculateIncomePerSecond, so both give the same bits.
        double sum = 0.0;
        for (const PassageComponent* p : _activePassages) sum += p->IncomePerSecond();
        _incomePerSecond = sum;
        _incomeKnown = true;
    }
    return _incomePerSecond;
}

// A zero or negative time span pays nothing.
double ContinentComponent::OfflineReward() const {
    if (_record->OfflineRewardTimeSpan.ticks <= 0) return 0.0;
    return CalculateOfflineRewardForTime(_record->OfflineRewardTimeSpan.TotalSeconds());
}

// Uses the freshly calculated income, not the kept sum. At 10 per second for 3600 seconds, with a
// coefficient of 0.5 and a balance factor of 1, the reward is 18000. It only computes the value;
// nothing is booked here.
double ContinentComponent::CalculateOfflineRewardForTime(double seconds) const {
    return CalculateIncomePerSecond() * seconds * Settings().OfflineRewardCoeff() *
           Balance::Settings().Continent(Settings().ContinentId(),
                                         Quavelo::ContinentEntity::OfflineReward);
}

void ContinentComponent::OnDestroy() {
    // The data controller is null when the component is destroyed without having been initialized.
    if (_continentDataController)
        _continentDataController->OnLevelUp.Remove(this, &ContinentComponent::OnLevelUp);
    // The passages are children and go with this object, their events with them.
}
