// Where the continents controller reads and writes its records ("World", "Continent_<id>").
// The game uses the save files; tests use the in-memory stand-in, which can be told to fail
// writes or to hand back damaged records.
#pragma once

#include "economy/ContinentRecords.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class IContinentStore {
public:
    virtual ~IContinentStore() = default;
    // Null when the file is missing or unreadable; the store logs the reason and sets an
    // unreadable file aside before anything new is written under that name.
    virtual std::shared_ptr<Continent> LoadContinent(const std::string& name) = 0;
    virtual std::shared_ptr<Quavelo::World> LoadWorld(const std::string& name) = 0;
    // Throw on failure; the caller logs with the name and carries on.
    virtual void SaveContinent(const std::string& name, const Continent& record) = 0;
    virtual void SaveWorld(const std::string& name, const Quavelo::World& record) = 0;
    // Records saved between these are written as one group (the file store syncs its folder
    // once, at EndGroup); each save still stands on its own. EndGroup throws on failure.
    virtual void BeginGroup() {}
    virtual void EndGroup() {}
};

// Records kept as deep copies, so a second game in one process reads what the first wrote
// and never shares a live object with it.
class MemoryContinentStore : public IContinentStore {
public:
    std::shared_ptr<Continent> LoadContinent(const std::string& name) override;
    std::shared_ptr<Quavelo::World> LoadWorld(const std::string& name) override;
    void SaveContinent(const std::string& name, const Continent& record) override;
    void SaveWorld(const std::string& name, const Quavelo::World& record) override;

    // The next `count` writes throw instead of storing.
    void FailNextWrites(int count) { _failWrites = count; }
    int WriteCount() const { return _writes; }
    int FailedWriteCount() const { return _failedWrites; }
    bool Has(const std::string& name) const {
        return _continents.count(name) != 0 || _worlds.count(name) != 0;
    }
    // Direct access for tests (the stored copy itself).
    std::shared_ptr<Continent> StoredContinent(const std::string& name) const;
    std::shared_ptr<Quavelo::World> StoredWorld(const std::string& name) const;
    void Erase(const std::string& name) {
        _continents.erase(name);
        _worlds.erase(name);
    }

private:
    void CountWrite(const std::string& name);
    std::map<std::string, std::shared_ptr<Continent>> _continents;
    std::map<std::string, std::shared_ptr<Quavelo::World>> _worlds;
    int _failWrites = 0;
    int _writes = 0;
    int _failedWrites = 0;
};

// The save files in the data folder ("<name>.dat"), through the save serializer: backups,
// set-aside of unreadable files and crash-safe replacement are its business.
class SaveFileContinentStore : public IContinentStore {
public:
    std::shared_ptr<Continent> LoadContinent(const std::string& name) override;
    std::shared_ptr<Quavelo::World> LoadWorld(const std::string& name) override;
    void SaveContinent(const std::string& name, const Continent& record) override;
    void SaveWorld(const std::string& name, const Quavelo::World& record) override;
    void BeginGroup() override;
    void EndGroup() override;

private:
    // The file store's open groups (kept opaque: this header is read where the name Saves
    // means the preference holder).
    std::vector<std::shared_ptr<void>> _groups;
};

namespace RecordCopy {
// The booster model registers how its classes copy (null answer: not one of its classes).
using BoosterCopier = std::shared_ptr<IBooster> (*)(const IBooster& booster);
void SetBoosterCopier(BoosterCopier copier);
// Deep copies: every list and element is new. Booster and upgrade elements of unknown classes
// are shared rather than dropped.
std::shared_ptr<Passage> CopyPassage(const Passage& passage);
std::shared_ptr<Continent> CopyContinent(const Continent& continent);
} // namespace RecordCopy

namespace ContinentStores {
// The store the game uses; a test or the sim may replace it for the process (null restores the
// default). The pointer must outlive every controller that uses it.
IContinentStore& Current();
void SetCurrent(IContinentStore* store);
} // namespace ContinentStores
