// The panel manager's history, show/hide sequencing and fades.
#include "ui/UI.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/IDataConsumer.h"
#include "ui/IDestroyable.h"

#include <algorithm>
#include <cmath>

namespace Modules::UI {
namespace {
// Drives the panels through three lists: _stack is the history, _panels holds the panels that can
// be reused by id, and _hiding the hides still in progress. OpenPanel starts hiding the top entry,
// finds or makes the wanted panel, puts it on top and starts its show; Back goes through it too.
// Shows and hides run as routines, so a panel may be reopened or destroyed while one waits. The
// fade runs apart from the panels, one routine at a time.
UI* gInstance = nullptr;
constexpr const char* TAG = "UI";

platform::Ref<IPanel> RefOf(IPanel& p) {
    return platform::Ref<IPanel>(&p.PanelComponent(), &p);
}
} // namespace

UI* UI::Instance() {
    return gInstance;
}

// A second manager returns before Initialize, so it opens no panel, and the test in OnDestroy
// keeps its removal from unregistering the first.
void UI::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        platform::Log::Warningf(TAG, "a second panel manager on '{}' removes itself", name());
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    platform::SceneManager::KeepAcrossSceneLoads(&gameObject());
    Initialize();
}

void UI::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void UI::Initialize() {
    _initialized = true;
    for (platform::Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<platform::ui::Canvas>()) {
            _canvas = c;
            break;
        }
    }
    _stack.clear();
    _panels.clear();
    for (platform::GameObject* o : _setup.canvasPanels) {
        if (o == nullptr) continue;
        if (auto* p = o->GetComponent<IPanel>()) _panels.push_back(RefOf(*p));
    }
    SetFadeColor({0.0f, 0.0f, 0.0f, 0.0f});
    OpenPanel(_setup.initPanelId, nullptr);
}

void UI::Prune() {
    auto dead = [](const platform::Ref<IPanel>& r) {
        IPanel* p = r.Get();
        // A panel whose destruction was requested may still be reachable through its handle, so a
        // null test alone would keep it in the lists.
        return p == nullptr || p->PanelObject().IsDestroyRequested();
    };
    _stack.erase(std::remove_if(_stack.begin(), _stack.end(), dead), _stack.end());
    _panels.erase(std::remove_if(_panels.begin(), _panels.end(), dead), _panels.end());
}

int UI::CurrentPanelId() const {
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if (IPanel* p = it->Get(); p != nullptr && !p->PanelObject().IsDestroyRequested())
            return p->Id();
    return -1;
}

std::vector<int> UI::HistoryIds() const {
    std::vector<int> ids;
    for (const auto& r : _stack)
        if (IPanel* p = r.Get()) ids.push_back(p->Id());
    return ids;
}

platform::GameObject* UI::FadeObject() const {
    return _setup.fadeImage ? &_setup.fadeImage->gameObject() : nullptr;
}

bool UI::HasTemplate(int id) const {
    return std::any_of(_setup.templates.begin(), _setup.templates.end(),
                       [&](const PanelTemplate& t) { return t.id == id && t.source != nullptr; });
}

IPanel* UI::KnownPanel(int id) const {
    for (const auto& r : _panels)
        if (IPanel* p = r.Get(); p != nullptr && p->Id() == id) return p;
    return nullptr;
}

platform::GameObject* UI::PanelObject(int id) const {
    IPanel* panel = KnownPanel(id);
    return panel != nullptr ? &panel->PanelObject() : nullptr;
}

void UI::Open(int id, const IDataProvider* dataProvider) {
    OpenPanel(id, dataProvider);
}

// An id already in the history is unwound to, not added twice: with 1, 2, 3 in the stack, opening
// 2 hides 3, FindPanel pops 3 and 2, and 2 is pushed back, leaving 1, 2. Another id goes on top,
// from _panels if known, else from a template.
void UI::OpenPanel(int id, const IDataProvider* dataProvider) {
    Prune();
    // Resolve first: an id nobody can show must not hide what the player is looking at.
    bool inStack = std::any_of(_stack.begin(), _stack.end(), [&](const platform::Ref<IPanel>& r) {
        return r.Get() != nullptr && r.Get()->Id() == id;
    });
    IPanel* known = inStack ? nullptr : KnownPanel(id);
    if (!inStack && known == nullptr && !HasTemplate(id)) {
        platform::Log::Errorf(TAG, "cannot open panel {}: no canvas panel or template has it", id);
        return;
    }

    if (!_stack.empty()) {
        IPanel* top = _stack.back().Get();
        if (top != nullptr && top->Id() != id) StartHide(*top);
    }

    IPanel* panel = nullptr;
    if (inStack) {
        panel = FindPanel(id);
    } else if (known != nullptr) {
        panel = known;
    } else {
        panel = InstantiatePanel(id);
        if (panel != nullptr) _panels.push_back(RefOf(*panel));
    }

    if (panel != nullptr) {
        // A hide still waiting from an earlier close would otherwise finish on the panel now being
        // shown.
        CancelHide(*panel);
        _stack.push_back(RefOf(*panel));
        SetPanelActive(*panel);
        if (dataProvider != nullptr)
            if (auto* consumer = panel->GetComponent<IDataConsumer>())
                consumer->SetData(*dataProvider);
        StartRoutine(panel->Show());
        platform::Log::Infof(TAG, "panel {} ({}) opened", PanelName(id), id);
    }
    OnPanelChanged.Raise(id);
}

// Pops as it searches, the match included, so the caller must push the panel back to keep it in
// the history. An absent id empties the whole stack.
IPanel* UI::FindPanel(int id) {
    while (!_stack.empty()) {
        platform::Ref<IPanel> top = _stack.back();
        _stack.pop_back();
        if (IPanel* p = top.Get(); p != nullptr && p->Id() == id) return p;
    }
    return nullptr;
}

void UI::Back() {
    Prune();
    int current = CurrentPanelId();
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) {
        IPanel* p = it->Get();
        if (p != nullptr && p->Id() != current) {
            // OpenPanel changes _stack and can invalidate the iterator, so the loop must end here.
            OpenPanel(p->Id(), nullptr);
            return;
        }
    }
    if (_stack.empty()) {
        platform::Log::Info(TAG, "Back with an empty history does nothing");
        return;
    }
    if (IPanel* p = FindPanel(current)) StartHide(*p);
}

// Unlike Back, this reopens nothing: with 1, 2 in the stack, 2 is popped and hidden, and 1 becomes
// the current id without a new show. On an empty history the id is -1 and nothing happens.
void UI::HideActive() {
    Prune();
    if (IPanel* p = FindPanel(CurrentPanelId())) StartHide(*p);
}

void UI::StartHide(IPanel& panel) {
    platform::Ref<IPanel> ref = RefOf(panel);
    platform::RoutineHandle h = StartRoutine(HidePanel(ref));
    // A hide that ended at once, as for an inactive panel, needs no entry; only one that still
    // waits can be cancelled.
    if (h.IsValid() && IsRoutineRunning(h)) _hiding.push_back({ref, h});
}

void UI::CancelHide(IPanel& panel) {
    // Also drops entries whose panel is gone or whose routine ended. After an erase the next entry
    // moves into slot i, so i stays.
    for (std::size_t i = 0; i < _hiding.size();) {
        IPanel* p = _hiding[i].panel.Get();
        if (p == nullptr || !IsRoutineRunning(_hiding[i].routine)) {
            _hiding.erase(_hiding.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (p == &panel) {
            // Opened again while its hide waits: the hide must not finish (nor destroy it).
            StopRoutine(_hiding[i].routine);
            _hiding.erase(_hiding.begin() + static_cast<std::ptrdiff_t>(i));
            platform::Ref<IPanel> ref = RefOf(panel);
            // HidePanel takes a destroyable panel out of _panels as it starts, so a cancelled hide
            // has to put it back or KnownPanel would miss it.
            if (std::find(_panels.begin(), _panels.end(), ref) == _panels.end())
                _panels.push_back(ref);
            continue;
        }
        ++i;
    }
}

platform::Routine UI::HidePanel(platform::Ref<IPanel> panel) {
    IPanel* p = panel.Get();
    if (p == nullptr) co_return;
    OnPanelHide.Raise(p->Id());
    if (!p->PanelObject().activeSelf()) co_return;
    bool destroyable = p->GetComponent<IDestroyable>() != nullptr;
    // Removed before the wait, so opening an id that has left the history makes a new copy instead
    // of taking the one about to be destroyed.
    if (destroyable)
        _panels.erase(std::remove(_panels.begin(), _panels.end(), panel), _panels.end());
    platform::Routine hide = p->Hide();
    co_await hide;
    // The panel may have been destroyed during the wait. One without IDestroyable stops below and
    // stays in _panels for reuse.
    p = panel.Get();
    if (!destroyable || p == nullptr) co_return;
    if (auto* d = p->GetComponent<IDestroyable>()) d->Destroy();
    p = panel.Get();
    if (p == nullptr) co_return;
    _stack.erase(std::remove(_stack.begin(), _stack.end(), panel), _stack.end());
    _panels.erase(std::remove(_panels.begin(), _panels.end(), panel), _panels.end());
    platform::GameObject::Destroy(&p->PanelObject());
}

IPanel* UI::InstantiatePanel(int id) {
    for (const PanelTemplate& t : _setup.templates) {
        if (t.id != id || t.source == nullptr) continue;
        platform::Transform* parent = _canvas ? &_canvas->transform() : nullptr;
        platform::GameObject* copy = platform::Instantiate(*t.source, parent);
        // The fade stays the topmost thing on the canvas.
        if (platform::GameObject* fade = FadeObject()) fade->transform().SetAsLastSibling();
        IPanel* p = copy ? copy->GetComponent<IPanel>() : nullptr;
        if (p == nullptr) {
            platform::Log::Errorf(TAG, "template '{}' for panel {} carries no panel",
                                  t.source->name(), id);
            if (copy) platform::GameObject::Destroy(copy);
            return nullptr;
        }
        return p;
    }
    return nullptr;
}

void UI::SetPanelActive(IPanel& panel) {
    if (!panel.PanelObject().activeSelf()) panel.PanelObject().SetActive(true);
}

// The copy enters neither _stack nor _panels, so Back, HideActive and Open do not reach it, and
// the caller has to dispose of it. Each successful call makes another copy.
IPanel* UI::CreateSinglePanel(int id, const IDataProvider* dataProvider) {
    if (!HasTemplate(id)) {
        platform::Log::Errorf(TAG, "cannot open panel {}: no canvas panel or template has it", id);
        return nullptr;
    }
    IPanel* p = InstantiatePanel(id);
    if (p == nullptr) return nullptr;
    if (dataProvider != nullptr)
        if (auto* consumer = p->GetComponent<IDataConsumer>()) consumer->SetData(*dataProvider);
    StartRoutine(p->Show());
    return p;
}

void UI::SetFadeColor(platform::Color c) {
    platform::ui::Image* img = _setup.fadeImage;
    if (img == nullptr) return;
    img->color = c;
    // The fade stops taps exactly while it can be seen.
    img->raycastTarget = c.a > 0.0f;
}

void UI::Fade(float duration, std::function<void()> onComplete) {
    StartFade({0, 0, 0, 0}, {0, 0, 0, 1}, duration, std::move(onComplete));
}

void UI::UnFade(float duration, std::function<void()> onComplete) {
    StartFade({0, 0, 0, 1}, {0, 0, 0, 0}, duration, std::move(onComplete));
}

// Stops a running fade, whose onComplete then never runs, and the image jumps to the new start
// colour.
void UI::StartFade(platform::Color from, platform::Color to, float duration,
                   std::function<void()> onComplete) {
    if (_fade.IsValid()) StopRoutine(_fade);
    _fade = {};
    // The negated test also catches NaN, and an infinite fade would never end. The callback here
    // runs before StartFade returns.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        SetFadeColor(to);
        if (onComplete) onComplete();
        return;
    }
    _fade = StartRoutine(FadeRoutine(from, to, duration, std::move(onComplete)));
}

platform::Routine UI::FadeRoutine(platform::Color from, platform::Color to, float duration,
                                  std::function<void()> onComplete) {
    float t = 0.0f;
    while (t < duration) {
        float k = std::clamp(t / duration, 0.0f, 1.0f);
        SetFadeColor({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                      from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k});
        // Time is added after drawing, so the first frame shows the start: a 1 s fade at 0.25 s a
        // frame gives k 0, 0.25, 0.5, 0.75, then the exact end colour after the loop.
        t += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    SetFadeColor(to);
    // Cleared before the callback, which may start another fade: clearing later would lose that
    // fade's handle, and StartFade would try to stop this routine while it runs.
    _fade = {};
    if (onComplete) onComplete();
}

} // namespace Modules::UI
