// Routines of the tutorial's sequence steps and their content registration.
#include "tutorial/steps/TutorialSteps.h"

#include "core/Saves.h"
#include "platform/content_json.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/node_path.h"
#include "tutorial/TutorialData.h"
#include "ui/UI.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quavelo {
namespace {

// One slot of the table below: the panel id it was made for and a handle to its root object. A
// slot counts as free once its handle resolves to nothing, so a popup destroyed elsewhere gives
// its slot back without telling this table.
struct LivePanel {
    int id = 0;
    platform::Ref<platform::GameObject> object;
};
// Few popups ever live at once; a fixed table allocates nothing.
std::array<LivePanel, 8> gLivePanels;

// The unqualified name belongs to neither registry: the loading sequence's step waits whole
// seconds, the tutorial's fractions, so content must say which.
class AmbiguousWaitForSecond : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override { co_return; }
    std::string TypeName() const override { return "WaitForSecond"; }
};

// Reading the bare name reports an error at the "$type" field itself, so the author sees which two
// full names to choose from.
void ReadContent(const platform::ContentReader& r, AmbiguousWaitForSecond&) {
    r.Child("$type").Fail("\"WaitForSecond\" is ambiguous: use \"Quavelo.WaitForSecond\" (seconds, "
                          "fractions count) or \"DefaultTemplate.WaitForSecond\" (whole seconds)");
}

} // namespace

// Looks for a living copy first and remembers a free slot in the same pass, so the new panel can
// be recorded without a second search. The UI is only needed when no living copy is found.
platform::GameObject* CreateTutorialPanelOnce(int panelId) {
    LivePanel* free = nullptr;
    for (LivePanel& p : gLivePanels) {
        if (p.id == panelId) {
            platform::GameObject* o = p.object.Get();
            // Destruction is deferred, so an object can still resolve after its destroy was
            // requested. Such a copy is not handed out; its slot is cleared and a new panel is
            // made.
            if (o != nullptr && !o->IsDestroyRequested()) return o;
            p = LivePanel{};
        }
        // Runs after the clearing above, so a slot just emptied for this id can be reused at once.
        if (free == nullptr && p.object.Get() == nullptr) free = &p;
    }
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr) {
        platform::Log::Warningf("tutorial", "panel {}: no UI to create it in", panelId);
        return nullptr;
    }
    Modules::UI::IPanel* panel = ui->CreateSinglePanel(panelId);
    // Nothing is recorded when creation fails, so a later call tries again.
    if (panel == nullptr) return nullptr;
    platform::GameObject* object = &panel->PanelObject();
    if (free != nullptr) *free = LivePanel{panelId, platform::Ref<platform::GameObject>(object)};
    return object;
}

void ResetTutorialPanels() {
    // Only the handles are dropped; the panel objects themselves are not destroyed here.
    gLivePanels.fill(LivePanel{});
}

platform::Routine WaitForSecond::Do() {
    co_await platform::WaitSeconds(_time);
}

// A delay found in the tutorial data replaces the authored one: authored 3 with 1.5 in the data
// waits 1.5 seconds. With no data or no entry for the id, the authored 3 stays.
void TutorialDelay::Init() {
    std::shared_ptr<const TutorialData> data = LoadTutorialData();
    if (data == nullptr) return;
    if (const TutorialContent* c = data->Find(_id)) _delay = c->Delay();
}

platform::Routine TutorialDelay::Do() {
    co_await platform::WaitSeconds(_delay);
}
void WaitForTutorialIDDelay::Init() {
    std::shared_ptr<const TutorialData> data = LoadTutorialData();
    const TutorialContent* c = data != nullptr ? data->Find(_id) : nullptr;
    // Covers both data that did not load and data without this id; either way the sequence goes on
    // after the log entry.
    if (c == nullptr) {
        platform::Log::Errorf("tutorial", "WaitForTutorialIDDelay: no content for {} in {}",
                              TutorialIDName(_id), TutorialData::ASSET);
        // Also clears a delay left by an earlier Init of the same step, so a replay cannot wait an
        // outdated time.
        _delay = 0.0f;
        return;
    }
    _delay = c->Delay();
}

platform::Routine WaitForTutorialIDDelay::Do() {
    co_await platform::WaitSeconds(_delay);
}

// The lock is written during Init, so it is already set when Do starts; Do only gives up a frame.
void HouseObjectBoughtLockKey::Init() {
    Modules::Saves::Saves::HouseObjectBoughtLock().SetValue(_value);
}

platform::Routine HouseObjectBoughtLockKey::Do() {
    co_await platform::NextFrame();
}

platform::Routine CreateSinglePanel::Do() {
    // The result is ignored on purpose of flow: with no UI the step still ends after its frame and
    // the sequence continues.
    CreateTutorialPanelOnce(_panel);
    co_await platform::NextFrame();
}

platform::Routine OpenPanel::Do() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance())
        ui->Open(_panel);
    else
        platform::Log::Warningf("tutorial", "OpenPanel {}: no UI", _panel);
    co_await platform::NextFrame();
}

// The switch happens in Init, before Do runs. A path that finds nothing is logged and skipped, so
// the remaining paths are still handled.
void EnableSceneObjects::Init() {
    for (const std::string& path : _objects) {
        platform::GameObject* o = platform::ui::FindNodeByPath(path);
        if (o == nullptr) {
            platform::Log::Warningf("tutorial", "EnableSceneObjects: no object \"{}\"", path);
            continue;
        }
        o->SetActive(_enable);
    }
}

platform::Routine EnableSceneObjects::Do() {
    co_await platform::NextFrame();
}

platform::Routine DestroySceneObject::Do() {
    platform::GameObject* o = platform::ui::FindNodeByPath(_target);
    // An object already queued for destruction can still be found by its path, hence the second
    // test.
    if (o != nullptr && !o->IsDestroyRequested()) platform::GameObject::Destroy(o);
    co_await platform::NextFrame();
}

platform::Routine FadeAlphaCanvasGroup::Do() {
    // Looked up by path each frame: the group may go while it fades.
    auto group = [this]() -> platform::ui::CanvasGroup* {
        platform::GameObject* o = platform::ui::FindNodeByPath(_canvasGroups);
        return o != nullptr ? o->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    };
    // Warns once, before the loop. The fade still runs its full time without a group, so later
    // steps keep their timing, and a group that appears midway is picked up.
    if (group() == nullptr)
        platform::Log::Warningf("tutorial", "FadeAlphaCanvasGroup: no canvas group at \"{}\"",
                                _canvasGroups);
    // Keeps the division by `_time` below away from zero; for 0 or less the start value is never
    // applied.
    if (_time > 0.0f) {
        if (platform::ui::CanvasGroup* g = group()) g->alpha = _start;
        float timer = 0.0f;
        // With `_time` 1 and frames of 0.4 seconds, the timer reads 0.4, 0.8 and 1.2, giving t of
        // 0.4, 0.8 and 1. The clamp stops the last frame from overshooting `_end`.
        while (timer <= _time) {
            timer += platform::Time::deltaTime();
            const float t = std::clamp(timer / _time, 0.0f, 1.0f);
            if (platform::ui::CanvasGroup* g = group()) g->alpha = std::lerp(_start, _end, t);
            co_await platform::EndOfFrame();
        }
    }
    // The only write when `_time` is 0 or less; after a fade it repeats the end value, which also
    // reaches a group that appeared since the last step.
    if (platform::ui::CanvasGroup* g = group()) g->alpha = _end;
    co_await platform::NextFrame();
}

void ReadContent(const platform::ContentReader& r, WaitForSecond& s) {
    r.Optional("time", s._time);
    r.Done();
}
// The id is required, while the delay is optional because it only matters when the data has no
// entry for that id.
void ReadContent(const platform::ContentReader& r, TutorialDelay& s) {
    r.Field("id", s._id);
    r.Optional("delay", s._delay);
    r.Done();
}
// No delay is read from content, since Init overwrites it in every case.
void ReadContent(const platform::ContentReader& r, WaitForTutorialIDDelay& s) {
    r.Field("id", s._id);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, DestroySceneObject& s) {
    r.Field("target", s._target);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, FadeAlphaCanvasGroup& s) {
    r.Field("canvasGroups", s._canvasGroups);
    r.Optional("start", s._start);
    r.Optional("end", s._end);
    r.Optional("time", s._time);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, HouseObjectBoughtLockKey& s) {
    r.Field("value", s._value);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, CreateSinglePanel& s) {
    r.Field("panel", s._panel);
    r.Done();
}
void ReadContent(const platform::ContentReader& r, OpenPanel& s) {
    r.Field("panel", s._panel);
    r.Done();
}
// The paths are required; leaving out "enable" goes with the member's default of true, so a bare
// list switches objects on.
void ReadContent(const platform::ContentReader& r, EnableSceneObjects& s) {
    r.Optional("enable", s._enable);
    r.Field("objects", s._objects);
    r.Done();
}

// Each name here must equal the TypeName() of its class, as content selects steps by this string.
void RegisterTutorialSteps() {
    auto& registry = platform::TypeRegistry<ISequence>::Instance();
    // The first name stands for the whole set, which makes a second call do nothing. It has to
    // stay among the names registered below for this check to work.
    if (registry.Contains("Quavelo.WaitForSecond")) return;
    registry.Register<WaitForSecond>("Quavelo.WaitForSecond");
    registry.Register<TutorialDelay>("Quavelo.TutorialDelay");
    registry.Register<WaitForTutorialIDDelay>("Quavelo.WaitForTutorialIDDelay");
    registry.Register<HouseObjectBoughtLockKey>("Quavelo.HouseObjectBoughtLockKey");
    registry.Register<CreateSinglePanel>("Quavelo.CreateSinglePanel");
    registry.Register<OpenPanel>("Quavelo.OpenPanel");
    registry.Register<EnableSceneObjects>("Quavelo.EnableSceneObjects");
    registry.Register<DestroySceneObject>("Quavelo.DestroySceneObject");
    registry.Register<FadeAlphaCanvasGroup>("Quavelo.FadeAlphaCanvasGroup");
    // The bare name is registered too, so that using it reaches the ReadContent above with its
    // explanation of the two choices.
    registry.Register<AmbiguousWaitForSecond>("WaitForSecond");
}

} // namespace Quavelo
