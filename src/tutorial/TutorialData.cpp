// Reading the tutorial asset.
#include "tutorial/TutorialData.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "tutorial/TutorialExecutions.h"
#include "tutorial/steps/TutorialSteps.h"

#include <fmt/format.h>

namespace platform {
const std::vector<std::pair<TutorialID, std::string_view>>& EnumNames<TutorialID>::All() {
    static const std::vector<std::pair<TutorialID, std::string_view>> names = [] {
        std::vector<std::pair<TutorialID, std::string_view>> v;
        // The index doubles as the enum value, so TUTORIAL_ID_NAMES has to stay in value order
        // without gaps: i = 5 pairs TutorialID::BuyBoatHouse with "BuyBoatHouse".
        for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i)
            v.emplace_back(static_cast<TutorialID>(i), TUTORIAL_ID_NAMES[i]);
        return v;
    }();
    return names;
}
} // namespace platform

namespace Quavelo {

// Scans the list in order and returns a pointer into `_tutorial`, so the result dangles once that
// vector is changed or its TutorialData is destroyed.
const TutorialContent* TutorialData::Find(TutorialID id) const {
    for (const TutorialContent& c : _tutorial)
        if (c.ID() == id) return &c;
    return nullptr;
}

void ReadContent(const platform::ContentReader& r, TutorialContent& c) {
    r.Field("tutorialID", c._tutorialID);
    r.Optional("active", c._active);
    r.Optional("delay", c._delay);
    r.Optional("startConditions", c._startConditions);
    r.Optional("startActions", c._startActions);
    r.Optional("finishExecutions", c._finishExecutions);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, TutorialData& d) {
    // The entries hold steps, conditions and executions by interface, and content picks the
    // concrete type by its registered name. The types therefore have to be registered before the
    // list is read.
    RegisterTutorialContentTypes();
    r.Field("tutorial", d._tutorial);
    r.Done();
    for (std::size_t i = 0; i < d._tutorial.size(); ++i) {
        // Compares each entry only with those before it, so the later of two equal ids is the one
        // reported. With ids A, B, A the failure is raised at i = 2 and its message names entry 0.
        for (std::size_t j = 0; j < i; ++j) {
            if (d._tutorial[j].ID() == d._tutorial[i].ID())
                r.Child("tutorial")
                    .Element(i)
                    .Child("tutorialID")
                    .Fail(fmt::format("duplicate id {} (also entry {})",
                                      TutorialIDName(d._tutorial[i].ID()), j));
        }
    }
}

void RegisterTutorialContentTypes() {
    RegisterTutorialSteps();
    RegisterTutorialExecutions();
}

std::shared_ptr<const TutorialData> LoadTutorialData() {
    // Content folders without a tutorial (test fixtures) simply have none.
    if (!platform::Assets::Library().Exists(TutorialData::ASSET)) return nullptr;
    // No exception leaves this function: a broken asset gives the caller the same null as an
    // absent one.
    try {
        return platform::Assets::Load<TutorialData>(TutorialData::ASSET);
    } catch (const platform::ContentError&) {
        // Logged with the file and field by the asset library.
    } catch (const std::exception& e) {
        platform::Log::Errorf("tutorial", "{}: {}", TutorialData::ASSET, e.what());
    }
    return nullptr;
}

std::shared_ptr<TutorialData> ReadTutorialData() {
    auto& library = platform::Assets::Library();
    if (!library.Exists(TutorialData::ASSET)) {
        platform::Log::Warningf("tutorial", "{}: not in the content; no tutorial runs",
                                TutorialData::ASSET);
        return nullptr;
    }
    try {
        const nlohmann::json& json = library.LoadJson(TutorialData::ASSET);
        platform::ContentReader reader(json, library.DisplayFile(TutorialData::ASSET), "",
                                       &library);
        // Builds a new object on each call instead of going through Assets::Load, so the steps,
        // which are held by unique_ptr, are not shared with the data LoadTutorialData returns.
        auto data = std::make_shared<TutorialData>();
        ReadContent(reader, *data);
        return data;
    } catch (const platform::ContentError& e) {
        // The content is read here directly, outside Assets::Load, so the error that
        // LoadTutorialData leaves to the asset library has to be logged at this point.
        platform::Log::Error("tutorial", e.what());
    } catch (const std::exception& e) {
        platform::Log::Errorf("tutorial", "{}: {}", TutorialData::ASSET, e.what());
    }
    return nullptr;
}

} // namespace Quavelo
