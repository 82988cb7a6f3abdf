// Checking the tutorial asset against the rest of a content folder.
#include "tutorial/TutorialDataCheck.h"

#include "platform/assets.h"
#include "platform/content_json.h"
#include "tutorial/TutorialData.h"
#include "tutorial/steps/TutorialSteps.h"
#include "ui/PanelIds.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <set>

namespace Quavelo {
namespace {
namespace fs = std::filesystem;

// Ids the game's code reads or places components for without naming them in a layout.
constexpr TutorialID CODE_IDS[] = {
    TutorialID::StartGame,           TutorialID::ShowPassages,           TutorialID::WelcomeMessage,
    TutorialID::TapToSpeedUp,        TutorialID::BuyBoatHouse,           TutorialID::CloseBoatHouse,
    TutorialID::LevelUpNotification, TutorialID::SwipeToTheNextLocation, TutorialID::BuyLocation2,
};

// Every tutorial id a layout or template names: a component's "_id" or a pointer's
// "_tutorial", with the JSON path it stands at.
void CollectIds(const nlohmann::json& j, const std::string& at,
                std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        // Only an object with a string "type" counts as a component. The same keys in any other
        // object are walked through like ordinary data.
        const bool component = j.contains("type") && j["type"].is_string();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The path grows with the recursion: a component in a top-level "children" array that
            // has an "_id" is reported at "children[0]._id". The empty start path keeps a leading
            // dot out.
            const std::string path = at.empty() ? it.key() : at + "." + it.key();
            // An "_id" that is not a tutorial's member name is no fault here. It falls through to
            // the recursion, which does nothing with a plain string.
            if (component && (it.key() == "_id" || it.key() == "_tutorial") && it->is_string() &&
                TryParseTutorialID(it->get<std::string>()))
                out.emplace_back(it->get<std::string>(), path);
            else
                CollectIds(*it, path, out);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            CollectIds(j[i], fmt::format("{}[{}]", at, i), out);
    }
}

// Walks both layout folders recursively and reports each tutorial id that a layout names but
// `data` does not list. A missing folder is skipped, so a partial content folder can still be
// checked.
void CheckLayouts(const std::string& dir, const TutorialData& data, const std::string& dataFile,
                  std::vector<std::string>& errors) {
    for (const char* sub : {"ui/panels", "scenes"}) {
        const fs::path root = fs::path(dir) / sub;
        std::error_code ec;
        if (!fs::exists(root, ec)) continue;
        // The error_code overloads report trouble through `ec` instead of throwing. An error while
        // opening or advancing ends the walk of this folder, and the files already visited keep
        // their results.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            std::ifstream in(it->path());
            // With exceptions turned off, the parser returns a discarded value for malformed text,
            // and the next line tests for it.
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_discarded()) continue; // the loaders of these files report that
            std::vector<std::pair<std::string, std::string>> ids;
            CollectIds(j, "", ids);
            // Dereferencing the parsed id is valid because CollectIds keeps only names that
            // TryParseTutorialID accepts.
            for (const auto& [name, path] : ids)
                if (data.Find(*TryParseTutorialID(name)) == nullptr)
                    errors.push_back(fmt::format("{}: {}: tutorial {} has no content in {}",
                                                 it->path().string(), path, name, dataFile));
        }
    }
}
} // namespace

void CheckTutorialContent(const TutorialCheckInput& in, std::vector<std::string>& errors,
                          std::vector<std::string>& warnings) {
    // Opens a library of its own on the folder being checked, so the result does not depend on
    // what the shared Assets::Library() points at.
    platform::AssetLibrary library(in.contentDir);
    if (!library.Exists(TutorialData::ASSET)) return;
    const std::string file = library.DisplayFile(TutorialData::ASSET);
    TutorialData data;
    try {
        const nlohmann::json& json = library.LoadJson(TutorialData::ASSET);
        platform::ContentReader reader(json, file, "", &library);
        ReadContent(reader, data);
    } catch (const platform::ContentError& e) {
        // Stops at the first read error. `data` may be only partly filled by then, and the checks
        // below would report ids as missing merely because they were not read.
        errors.emplace_back(e.what());
        return;
    }

    const auto& list = data.Tutorial();
    // Unlock targets, panels of the popup steps and the ids the wait steps need.
    std::set<TutorialID> unlocked;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TutorialContent& c = list[i];
        for (std::size_t k = 0; k < c.Executions().size(); ++k) {
            // Executions that name no tutorial return nullopt from Target() and have nothing to
            // check.
            const auto target = c.Executions()[k]->Target();
            if (!target) continue;
            unlocked.insert(*target);
            if (data.Find(*target) == nullptr)
                errors.push_back(fmt::format(
                    "{}: tutorial[{}].finishExecutions[{}].id: {} unlocks {}, which is not listed",
                    file, i, k, TutorialIDName(c.ID()), TutorialIDName(*target)));
        }
        for (std::size_t k = 0; k < c.StartActions().size(); ++k) {
            const ISequence* step = c.StartActions()[k].get();
            // Stays -1 for steps that open no panel, which the test below takes as nothing to look
            // up. The two casts cover the step types whose panel is checked here.
            int panel = -1;
            if (auto* s = dynamic_cast<const CreateSinglePanel*>(step)) panel = s->_panel;
            if (auto* s = dynamic_cast<const OpenPanel*>(step)) panel = s->_panel;
            if (panel >= 0) {
                // A panel fails in two ways: its id has no name, which comes back as "?", or the
                // name has no matching .json file under ui/panels.
                const std::string name = Modules::UI::PanelName(panel);
                if (name == "?" ||
                    !fs::exists(fs::path(in.contentDir) / "ui/panels" / (name + ".json")))
                    errors.push_back(fmt::format(
                        "{}: tutorial[{}].startActions[{}].panel: panel {} has no layout", file, i,
                        k, panel));
            }
            // This step refers to another tutorial by id, so that tutorial needs an entry in the
            // data as well.
            if (auto* s = dynamic_cast<const WaitForTutorialIDDelay*>(step);
                s != nullptr && data.Find(s->_id) == nullptr)
                errors.push_back(fmt::format("{}: tutorial[{}].startActions[{}].id: {} is not "
                                             "listed",
                                             file, i, k, TutorialIDName(s->_id)));
        }
    }
    // Reachable: active, or unlocked by something that is itself reachable.
    std::set<TutorialID> reached;
    // The active tutorials are the starting points, as they need no unlock to be pending.
    for (const TutorialContent& c : list)
        if (c.Active()) reached.insert(c.ID());
    // Repeats until a pass adds nothing, because an unlock may point to an entry earlier in the
    // list. With B unlocking C listed before an active A unlocking B, the first pass adds B, the
    // second adds C and the third ends the loop. Cycles end too, since only a newly inserted id
    // counts as growth. Start conditions are not considered.
    for (bool grew = true; grew;) {
        grew = false;
        for (const TutorialContent& c : list) {
            if (!reached.contains(c.ID())) continue;
            for (const auto& e : c.Executions())
                if (auto t = e->Target(); t && reached.insert(*t).second) grew = true;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // LevelUpNotification only carries the level button's delay.
        if (list[i].ID() == TutorialID::LevelUpNotification || reached.contains(list[i].ID()))
            continue;
        // A warning and not an error: the entry itself is readable, but no chain of unlocks from
        // an active tutorial arrives at it.
        warnings.push_back(fmt::format("{}: tutorial[{}].tutorialID: {} is never started (no "
                                       "active tutorial leads to it)",
                                       file, i, TutorialIDName(list[i].ID())));
    }
    // No layout names these ids, so CheckLayouts cannot find them missing. An id that code starts
    // to rely on belongs in CODE_IDS to be covered here.
    for (TutorialID id : CODE_IDS)
        if (data.Find(id) == nullptr)
            errors.push_back(fmt::format("{}: tutorial: no content for {}, which the game uses",
                                         file, TutorialIDName(id)));
    CheckLayouts(in.contentDir, data, file, errors);

    // Compared only when the caller supplied the passage's level. For example, a passage level of
    // 5 against a swipe level of 4 is an error, while an empty optional skips the test.
    if (in.secondPassageLevel && *in.secondPassageLevel != in.swipeTargetLevel)
        errors.push_back(fmt::format("{}: TargetLevel: passage_2 unlocks at level {}, but the "
                                     "SwipeToTheNextLocation tutorial waits for level {}",
                                     in.secondPassageFile, *in.secondPassageLevel,
                                     in.swipeTargetLevel));
}

} // namespace Quavelo
