// Routines of the general-purpose sequence steps and their content registration.
#include "core/DefaultTemplateSteps.h"
#include "core/IPrivacyConsentView.h"
#include "core/Saves.h"
#include "core/SceneObjectPath.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"

#include <stdexcept>

using platform::AsyncOperation;
using platform::Routine;
using platform::SceneManager;

namespace DefaultTemplate {
namespace {

// A load of an unknown scene would otherwise never report done and hold the sequence forever
// without a word; fail loudly instead so a headless run ends with an error.
std::shared_ptr<AsyncOperation> RequireLoad(const std::string& scene,
                                            std::shared_ptr<AsyncOperation> op) {
    if (!op) {
        std::string message = "scene \"" + scene + "\" is not registered; the sequence stops";
        // Logged before throwing, so the scene name reaches the log whatever happens to the
        // exception.
        platform::Log::Error("loading", message);
        throw std::runtime_error(message);
    }
    return op;
}

bool PrivacyAccepted() {
    // Only the exact value 1 counts as consent; any other stored value keeps the player waiting.
    return Modules::Saves::Saves::PrivacyPolicy().Value() == 1;
}

} // namespace

Routine LoadScene::Do() {
    _asyncOperation = RequireLoad(_scene, SceneManager::LoadSceneAsync(_scene));
    _asyncOperation->AddCompleted([](AsyncOperation& op) {
        // The scene comes from the operation itself, not from a lookup by name, so an already
        // loaded copy with the same name is not activated by mistake.
        if (op.scene() != nullptr) SceneManager::SetActiveScene(op.scene());
    });
    // The wait holds its own reference, so it keeps polling this load even if the member is
    // reassigned meanwhile.
    std::shared_ptr<AsyncOperation> op = _asyncOperation;
    auto loaded = platform::WaitUntil([op] { return op->isDone(); });
    co_await loaded;
}

// Waits as LoadScene does but adds no completion callback, which is what leaves the active scene
// alone.
Routine LoadSceneAsync::Do() {
    _asyncOperation = RequireLoad(_scene, SceneManager::LoadSceneAsync(_scene));
    std::shared_ptr<AsyncOperation> op = _asyncOperation;
    auto loaded = platform::WaitUntil([op] { return op->isDone(); });
    co_await loaded;
}

Routine UnLoadSceneAsync::Do() {
    // Unlike a failed load, a failed unload is only logged and the sequence goes on, since nothing
    // here waits for its result.
    if (!SceneManager::UnloadSceneAsync(_scene)) {
        platform::Log::Errorf("loading", "cannot unload scene \"{}\": not loaded", _scene);
    }
    co_await platform::NextFrame();
}

Routine WaitForSecond::Do() {
    co_await platform::WaitSeconds(static_cast<float>(_time));
}

Routine WaitOneFrame::Do() {
    co_await platform::NextFrame();
}

Routine SetActiveObject::Do() {
    for (const std::string& path : _objects) {
        // Without an owner scene each path counts as not found. A missing object is logged and
        // skipped, and the remaining paths are still switched.
        platform::GameObject* object =
            _ownerScene != nullptr ? FindObjectByPath(*_ownerScene, path) : nullptr;
        if (object == nullptr) {
            platform::Log::Errorf("loading", "SetActiveObject: no object \"{}\"", path);
            continue;
        }
        object->SetActive(_setActive);
    }
    co_await platform::NextFrame();
}

// The view is opened here, while Do only waits for the stored consent, so Init has to run first.
// With consent already stored, neither touches the view.
void ShowPrivacyPolicy::Init() {
    if (PrivacyAccepted()) return;
    platform::GameObject* holder =
        _ownerScene != nullptr ? FindObjectByPath(*_ownerScene, _privacyPolicy) : nullptr;
    auto* view = holder != nullptr ? holder->GetComponent<IPrivacyConsentView>() : nullptr;
    if (view == nullptr) {
        platform::Log::Errorf("loading", "ShowPrivacyPolicy: no consent view at \"{}\"",
                              _privacyPolicy);
        return;
    }
    view->Show();
}

Routine ShowPrivacyPolicy::Do() {
    if (PrivacyAccepted()) {
        co_await platform::NextFrame();
        co_return;
    }
    // The loading sequence's 300 fps are for loading; a player reading the view needs no more
    // than the game's own rate, and a software-drawn window would spend several cores on a
    // still screen. A consent given at once (headless runs) never slows the loading.
    constexpr int SLOW_AFTER_FRAMES = 30;
    constexpr int READING_FRAME_RATE = 60;
    // Read before the wait starts, because the predicate below may overwrite the rate that has to
    // be restored afterwards.
    const int loadingRate = platform::Time::targetFrameRate();
    int waited = 0;
    // Capturing the counter by reference works because it lives in the coroutine's frame, which
    // stays alive while the routine is suspended.
    auto accepted = platform::WaitUntil([&waited] {
        // The equality makes the switch happen once, on the 30th check. Consent seen on check 29
        // leaves the rate untouched; on check 30 the rate is lowered and then restored below.
        if (++waited == SLOW_AFTER_FRAMES) platform::Time::SetTargetFrameRate(READING_FRAME_RATE);
        return PrivacyAccepted();
    });
    co_await accepted;
    // Uses the same threshold as the predicate, so the rate is written back only if it was
    // lowered.
    if (waited >= SLOW_AFTER_FRAMES) platform::Time::SetTargetFrameRate(loadingRate);
}

void ReadContent(const platform::ContentReader& r, LoadScene& s) {
    r.Field("scene", s._scene);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, LoadSceneAsync& s) {
    r.Field("scene", s._scene);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, UnLoadSceneAsync& s) {
    r.Field("scene", s._scene);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, WaitForSecond& s) {
    // A step without a time keeps the default of 0.
    r.Optional("time", s._time);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, WaitOneFrame&) {
    r.Done();
}
void ReadContent(const platform::ContentReader& r, SetActiveObject& s) {
    r.Optional("objects", s._objects);
    // When left out, this stays false, so the step switches its objects off by default.
    r.Optional("setActive", s._setActive);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, ShowPrivacyPolicy& s) {
    r.Optional("privacyPolicy", s._privacyPolicy);
    r.Done();
}

void RegisterSteps() {
    auto& registry = platform::TypeRegistry<ISequence>::Instance();
    // The first name stands for the whole set, since all steps are registered together. A new step
    // belongs in this list, under the same name its TypeName returns.
    if (registry.Contains("DefaultTemplate.LoadScene")) return;
    registry.Register<LoadScene>("DefaultTemplate.LoadScene");
    registry.Register<LoadSceneAsync>("DefaultTemplate.LoadSceneAsync");
    registry.Register<UnLoadSceneAsync>("DefaultTemplate.UnLoadSceneAsync");
    registry.Register<WaitForSecond>("DefaultTemplate.WaitForSecond");
    registry.Register<WaitOneFrame>("DefaultTemplate.WaitOneFrame");
    registry.Register<SetActiveObject>("DefaultTemplate.SetActiveObject");
    registry.Register<ShowPrivacyPolicy>("DefaultTemplate.ShowPrivacyPolicy");
}

} // namespace DefaultTemplate
