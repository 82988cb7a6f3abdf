// The save-file and in-memory record stores, deep record copies and the process-wide choice.
#include "economy/ContinentStore.h"

#include "boosters/BoosterTraits.h"
#include "core/saves/SaveFileStore.h"
#include "core/saves/Serializer.h"
#include "economy/ContinentRecordsTraits.h"

#include <stdexcept>

namespace RecordCopy {

namespace {
// A null list stays null and a null element stays a null entry, so the copy has the same length
// and positions as the source.
template <class E, class F>
RecordList<E> CopyList(const RecordList<E>& list, F copyElement) {
    if (!list) return nullptr;
    auto out = MakeRecordList<E>();
    out->reserve(list->size());
    for (const auto& element : *list) out->push_back(element ? copyElement(*element) : nullptr);
    return out;
}

// Shared by the whole process. While it is null, booster elements are shared between the source
// and its copy.
BoosterCopier gBoosterCopier = nullptr;
} // namespace

// The last call wins, and copies made earlier are not redone, so register before the first
// continent is copied.
void SetBoosterCopier(BoosterCopier copier) {
    gBoosterCopier = copier;
}

// Members are copied one by one, so a new member of Passage must be added here too, or copies will
// silently carry its default.
std::shared_ptr<Passage> CopyPassage(const Passage& p) {
    auto out = std::make_shared<Passage>();
    out->Id = p.Id;
    out->IsBought = p.IsBought;
    out->IsUnlocked = p.IsUnlocked;
    // The lighthouse is tested first because copying it as a plain PassageHouse would slice off
    // its Level.
    out->Houses = CopyList(p.Houses, [](const PassageHouse& h) -> std::shared_ptr<PassageHouse> {
        if (const auto* l = dynamic_cast<const PassageLighthouse*>(&h))
            return std::make_shared<PassageLighthouse>(*l);
        return std::make_shared<PassageHouse>(h);
    });
    out->Crew =
        CopyList(p.Crew, [](const CrewMember& c) { return std::make_shared<CrewMember>(c); });
    out->FerriesUpgrades = CopyList(p.FerriesUpgrades, [](const GeneralPassageTransportUpgrade& u) {
        return std::make_shared<GeneralPassageTransportUpgrade>(u);
    });
    out->Transports =
        CopyList(p.Transports, [](const Transport& t) { return std::make_shared<Transport>(t); });
    return out;
}

// The memory store runs this on both save and load, which keeps its records apart from live ones.
// As with passages, each new member needs a line here.
std::shared_ptr<Continent> CopyContinent(const Continent& c) {
    auto out = std::make_shared<Continent>();
    out->Id = c.Id;
    out->Level = c.Level;
    out->MaxResetLevel = c.MaxResetLevel;
    out->RemainingExp = c.RemainingExp;
    out->Money = c.Money;
    out->Passages = CopyList(c.Passages, [](const Passage& p) { return CopyPassage(p); });
    // CopyList does not fit here: its callback sees only a reference, while the fallback below
    // needs the original shared pointer.
    if (c.Boosters) {
        out->Boosters = MakeRecordList<IBooster>();
        for (const auto& b : *c.Boosters) {
            std::shared_ptr<IBooster> copy;
            // A null booster is not handed to the copier; it falls through and is stored as a null
            // entry, so positions hold.
            if (b && gBoosterCopier != nullptr) copy = gBoosterCopier(*b);
            // Classes the copier does not know are shared: better than losing them.
            out->Boosters->push_back(copy ? copy : b);
        }
    } else {
        out->Boosters = nullptr;
    }
    out->Ugrades =
        CopyList(c.Ugrades, [](const IContinentUpgrade& u) -> std::shared_ptr<IContinentUpgrade> {
            std::shared_ptr<ContinentUpgrade> copy;
            if (dynamic_cast<const ContinentUpgradeIncome*>(&u))
                copy = std::make_shared<ContinentUpgradeIncome>();
            else
                copy = std::make_shared<ContinentUpgradeReset>();
            // Only the id and level carry over, the id replacing the one set by the constructor.
            // The copy has no settings and no listeners, so Price, Value and Upgrade throw until
            // Initialize is called on it.
            copy->SetId(u.Id());
            copy->SetLevel(u.Level());
            return copy;
        });
    out->EnterBackgroundDate = c.EnterBackgroundDate;
    out->OfflineRewardTimeSpan = c.OfflineRewardTimeSpan;
    return out;
}

} // namespace RecordCopy

std::shared_ptr<Continent> SaveFileContinentStore::LoadContinent(const std::string& name) {
    return Quavelo::Save::Serializer::Load<Continent>(name);
}

std::shared_ptr<Quavelo::World> SaveFileContinentStore::LoadWorld(const std::string& name) {
    return Quavelo::Save::Serializer::Load<Quavelo::World>(name);
}

void SaveFileContinentStore::SaveContinent(const std::string& name, const Continent& record) {
    Quavelo::Save::Serializer::Save(name, record);
}

void SaveFileContinentStore::SaveWorld(const std::string& name, const Quavelo::World& record) {
    Quavelo::Save::Serializer::Save(name, record);
}

// Groups form a stack, so a group may be opened inside another one.
void SaveFileContinentStore::BeginGroup() {
    // The shared pointer is made with the real type, so its deleter still destroys the group
    // properly after the conversion to void.
    _groups.push_back(
        std::make_shared<Saves::SaveFileStore::FolderSyncGroup>(Saves::SaveFileStore::Default()));
}

// Closes the innermost open group, and does nothing when none is open.
void SaveFileContinentStore::EndGroup() {
    if (_groups.empty()) return;
    // The unchecked cast holds because BeginGroup is the only place that adds to the stack, and it
    // adds this type.
    auto group = std::static_pointer_cast<Saves::SaveFileStore::FolderSyncGroup>(_groups.back());
    // Removed before Finish, so that if Finish throws the finished group is not left on the stack.
    // The local pointer keeps it alive during the call.
    _groups.pop_back();
    group->Finish();
}

// Refused writes count as writes too: after FailNextWrites(2), three saves give a WriteCount of 3
// and a FailedWriteCount of 2.
void MemoryContinentStore::CountWrite(const std::string& name) {
    ++_writes;
    if (_failWrites > 0) {
        --_failWrites;
        ++_failedWrites;
        throw std::runtime_error("memory store: write of " + name + " refused");
    }
}

// Hands out a fresh copy, so changes to the loaded record reach the store only through
// SaveContinent.
std::shared_ptr<Continent> MemoryContinentStore::LoadContinent(const std::string& name) {
    auto it = _continents.find(name);
    return it == _continents.end() ? nullptr : RecordCopy::CopyContinent(*it->second);
}

std::shared_ptr<Quavelo::World> MemoryContinentStore::LoadWorld(const std::string& name) {
    auto it = _worlds.find(name);
    if (it == _worlds.end()) return nullptr;
    auto out = std::make_shared<Quavelo::World>();
    // The new record has no OnChanged delegate yet, so setting the money notifies nobody.
    out->SetMoney(it->second->Money());
    return out;
}

void MemoryContinentStore::SaveContinent(const std::string& name, const Continent& record) {
    // Must come before the assignment: when it throws, the record stored earlier under this name
    // stays as it was.
    CountWrite(name);
    _continents[name] = RecordCopy::CopyContinent(record);
}

void MemoryContinentStore::SaveWorld(const std::string& name, const Quavelo::World& record) {
    CountWrite(name);
    // Only the balance is kept; a delegate set on the live record does not get into the store.
    auto copy = std::make_shared<Quavelo::World>();
    copy->SetMoney(record.Money());
    _worlds[name] = copy;
}

// Unlike LoadContinent it returns the stored object itself, so a change made through it shows up
// in the next load.
std::shared_ptr<Continent> MemoryContinentStore::StoredContinent(const std::string& name) const {
    auto it = _continents.find(name);
    return it == _continents.end() ? nullptr : it->second;
}

std::shared_ptr<Quavelo::World> MemoryContinentStore::StoredWorld(const std::string& name) const {
    auto it = _worlds.find(name);
    return it == _worlds.end() ? nullptr : it->second;
}

namespace ContinentStores {
namespace {
// Not owned: the caller of SetCurrent keeps the store alive.
IContinentStore* gOverride = nullptr;
} // namespace

// The file store is built on the first call without an override and then lives until the process
// ends, so its open groups persist between calls.
IContinentStore& Current() {
    if (gOverride != nullptr) return *gOverride;
    static SaveFileContinentStore files;
    return files;
}

// Affects later calls of Current only; a reference taken earlier still leads to the previous
// store.
void SetCurrent(IContinentStore* store) {
    gOverride = store;
}
} // namespace ContinentStores
