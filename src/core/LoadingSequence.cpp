// Plays the loading steps.
#include "core/LoadingSequence.h"

#include "core/DefaultTemplateSteps.h"
#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"

namespace {
// Steps that name objects resolve them in the scene that plays the sequence.
void BindOwnerScene(ISequence& step, platform::Scene* scene) {
    // Other step types pass through untouched. A new step that looks up objects by scene needs its
    // own line here, or its _ownerScene stays unset.
    if (auto* s = dynamic_cast<DefaultTemplate::SetActiveObject*>(&step)) s->_ownerScene = scene;
    if (auto* s = dynamic_cast<DefaultTemplate::ShowPrivacyPolicy*>(&step)) s->_ownerScene = scene;
}
} // namespace

void LoadingSequence::LoadFromAsset(const std::string& resourcePath) {
    // Must come before the read, because each entry's "$type" is turned into a step through the
    // registered types.
    DefaultTemplate::RegisterSteps();
    auto& library = platform::Assets::Library();
    const nlohmann::json& json = library.LoadJson(resourcePath);
    platform::ContentReader reader(json, library.DisplayFile(resourcePath), "", &library);
    std::vector<std::unique_ptr<ISequence>> steps;
    reader.Field("sequences", steps);
    reader.Done();
    // The steps are gathered in a local list first, so an exception while reading leaves the
    // previous list whole.
    _sequences = std::move(steps);
}

void LoadingSequence::Start() {
    // Stays in force until GameManager sets the rate to 60 in the game scene.
    platform::Time::SetTargetFrameRate(300);
    StartRoutine(Play());
}

platform::Routine LoadingSequence::Play() {
    for (std::size_t i = 0; i < _sequences.size(); ++i) {
        // A plain pointer into _sequences that is used across the wait below, so the list must not
        // be replaced while it plays.
        ISequence* step = _sequences[i].get();
        // Done before Init, since a step may look for its objects there already.
        BindOwnerScene(*step, gameObject().scene());
        platform::Log::Infof("loading", "Init {}", step->TypeName());
        step->Init();
        platform::Log::Infof("loading", "Do {}", step->TypeName());
        platform::Routine work = step->Do();
        co_await work;
    }
}
