// Evolve slots, one save file per passage id.
#include "tutorial/ImproveButtonsController.h"

#include "core/Saves.h"
#include "core/saves/Serializer.h"
#include "platform/log.h"
#include "tutorial/PassageImproveDataTraits.h"

#include <algorithm>

namespace {
// Decides which objects of a passage hold one of its limited evolve slots. EvolveLogic loads the
// passage's list, admits the object if there is room and answers whether it is listed;
// RemoveEvolveFromList takes an object out again. The saved record is the only state, read afresh
// on each call and written back after a change.
constexpr const char* TAG = "ImproveButtonsController";

bool Contains(const RecordStrings& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

// Returns null when no record could be loaded, which callers need to tell from an empty list,
// since they create and save the record themselves. A non-null result has a usable list.
std::shared_ptr<Quavelo::PassageImproveData>
ImproveButtonsController::Load(const std::string& passage) {
    auto data = Quavelo::Save::Serializer::Load<Quavelo::PassageImproveData>(passage);
    if (data == nullptr) return nullptr;
    // A list saved as null reads as empty.
    if (data->Objects == nullptr) data->Objects = std::make_shared<RecordStrings>();
    return data;
}

void ImproveButtonsController::Save(const std::string& passage,
                                    const Quavelo::PassageImproveData& data) {
    try {
        Quavelo::Save::Serializer::Save(passage, data);
    } catch (const std::exception& e) {
        // The failure stops here, so EvolveLogic still answers from its in-memory list although
        // the change was not stored.
        platform::Log::Errorf(TAG, "saving evolve slots of {}: {}", passage, e.what());
    }
}

bool ImproveButtonsController::EvolveLogic(const std::string& passage,
                                           const std::string& objectID) {
    auto data = Load(passage);
    const int slots = Modules::Saves::Saves::UpgradeAdsButtonsCount().Value();
    if (data == nullptr) {
        // The record is made either way; its first entry only when there is a slot at all
        // (a remote count of 0 turns the ad shortcut off).
        data = std::make_shared<Quavelo::PassageImproveData>();
        if (slots >= 1) data->Objects->push_back(objectID);
        Save(passage, *data);
    }
    RecordStrings& list = *data->Objects;
    // Checked before the limit, so an object already listed keeps its slot even if the slot count
    // has since dropped.
    if (Contains(list, objectID)) return true;
    // With 2 slots, the first two objects are admitted and a third gets false until one is
    // removed.
    if (static_cast<int>(list.size()) < slots) {
        list.push_back(objectID);
        Save(passage, *data);
    }
    return Contains(list, objectID);
}

void ImproveButtonsController::RemoveEvolveFromList(const std::string& passage,
                                                    const std::string& objectID) {
    auto data = Load(passage);
    if (data == nullptr) {
        data = std::make_shared<Quavelo::PassageImproveData>();
        Save(passage, *data);
        return;
    }
    RecordStrings& list = *data->Objects;
    auto it = std::find(list.begin(), list.end(), objectID);
    if (it == list.end()) return;
    list.erase(it);
    Save(passage, *data);
}
