// The pointing hand's following, bobbing and visibility.
#include "tutorial/views/TutorialPointer.h"

#include "core/Saves.h"
#include "platform/camera.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/node_path.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/views/RendererTutorialComponents.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Quavelo {
namespace {
// Keeps a tutorial hand on its target, either as a canvas image or as a sprite in the scene.
// CreateOnCanvas builds the node and leaves it inactive; Show activates it, and from then on
// LateUpdate calls Refresh each frame. Refresh asks TargetRect where the target is, switches the
// renderer on or off, and moves the hand through FollowOnCanvas or FollowInScene. Hands are listed
// twice: in Alive from Awake to OnDestroy, and in HintRegistry only while enabled.
constexpr float SCENE_TARGET_SIZE = 120.0f;
constexpr float HAND_SIZE = 120.0f;

// Hands alive now; a handful at most, so the list settles after the first scenes.
std::vector<TutorialPointer*>& Alive() {
    static std::vector<TutorialPointer*> hands;
    return hands;
}

// Only the centre counts, so a half-visible target can pass. The far edges are excluded: on a
// display 1080 wide, x = 1079 is on screen and x = 1080 is not.
bool OnScreen(const platform::Rect& r) {
    const float w = static_cast<float>(platform::Display::width());
    const float h = static_cast<float>(platform::Display::height());
    const platform::Vector2 c = r.center();
    return c.x >= 0.0f && c.y >= 0.0f && c.x < w && c.y < h;
}
} // namespace

// _id is parsed from the member _name, not from the parameter, which has been moved from by then.
// This relies on _name being declared before _id. A name that gives no id leaves ServesCompleted
// false unless the hand is lent to a step.
TutorialPointer::TutorialPointer(std::string tutorialName, ScriptedInput::Target target,
                                 platform::Vector2 offset)
    : _name(std::move(tutorialName)),
      _id(TryParseTutorialID(_name)),
      _target(std::move(target)),
      _offset(offset) {}

std::optional<ScriptedInput::Target> TutorialPointer::ParseTarget(const std::string& text) {
    ScriptedInput::Target t;
    // The length test rejects a bare prefix: "ui:" gives nothing, while "ui:Canvas/Play" gives the
    // path "Canvas/Play".
    if (text.starts_with("ui:") && text.size() > 3) {
        t.kind = ScriptedInput::Target::Kind::Ui;
        t.path = text.substr(3);
        return t;
    }
    if (text.starts_with("scene:") && text.size() > 6) {
        t.kind = ScriptedInput::Target::Kind::Scene;
        t.path = text.substr(6);
        return t;
    }
    return std::nullopt;
}

namespace {
platform::Color HandColor() {
    return platform::Palette::Has("tutorial_hand") ? platform::Palette::Get("tutorial_hand")
                                                   : platform::Color{1, 1, 1, 1};
}
} // namespace

TutorialPointer* TutorialPointer::CreateOnCanvas(std::string tutorialName,
                                                 ScriptedInput::Target target,
                                                 platform::Vector2 offset) {
    if (target.kind == ScriptedInput::Target::Kind::Scene) {
        // In the scene being built (the map whose object it points at), over the scenery.
        platform::GameObject* node = platform::GameObject::Create("Hand" + tutorialName);
        // The renderer goes on before the TutorialPointer, because Awake looks it up on the node
        // to choose how the hand is drawn.
        auto* sprite = node->AddComponent<platform::SpriteRenderer>();
        sprite->sprite = "hand";
        sprite->color = HandColor();
        sprite->faceCamera = true;
        sprite->size = {SCENE_HAND_SIZE, SCENE_HAND_SIZE};
        sprite->sortingOrder = 1000;
        auto* pointer =
            node->AddComponent<TutorialPointer>(std::move(tutorialName), std::move(target), offset);
        // Inactive until the owner calls Show(true), which is also what brings it into the hint
        // registry.
        node->SetActive(false);
        return pointer;
    }
    platform::GameObject* canvas = platform::ui::FindNodeByPath("Canvas");
    if (canvas == nullptr) {
        platform::Log::Warningf("tutorial", "{}: no canvas for its hand", tutorialName);
        return nullptr;
    }
    platform::GameObject* node =
        platform::GameObject::Create("Hand" + tutorialName, canvas->transform());
    node->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({HAND_SIZE, HAND_SIZE});
    auto* image = node->AddComponent<platform::ui::Image>();
    image->sprite = "hand";
    image->raycastTarget = false;
    image->color = HandColor();
    auto* pointer =
        node->AddComponent<TutorialPointer>(std::move(tutorialName), std::move(target), offset);
    node->SetActive(false);
    return pointer;
}

// The span views the live list, so creating or destroying a hand while walking it can invalidate
// the walk.
std::span<TutorialPointer* const> TutorialPointer::All() {
    return Alive();
}

void TutorialPointer::Awake() {
    Alive().push_back(this);
    _image = gameObject().GetComponent<platform::ui::Image>();
    _sprite = gameObject().GetComponent<platform::SpriteRenderer>();
    // A tap on the hand must reach what it points at.
    if (_image != nullptr) _image->raycastTarget = false;
    // Every hand takes part in the one-hand-at-a-time rule.
    _render = gameObject().GetComponent<RendererTutorialComponent>();
    if (_render != nullptr) return;
    // Only the hand with this name is set to yield.
    const bool yields = _name == LEVEL_UP_HAND;
    // A node with neither renderer also takes the image branch, with a null image; the mesh branch
    // needs a sprite and no image.
    if (_image != nullptr || _sprite == nullptr)
        _render = gameObject().AddComponent<RendererTutorialImageComponent>(_image, yields);
    else
        _render = gameObject().AddComponent<RendererTutorialMeshComponent>(_sprite, yields, true);
}

void TutorialPointer::OnEnable() {
    if (!_registered) {
        HintRegistry::Add(this);
        _registered = true;
    }
    // Each showing starts afresh: the bob begins at its lowest point, the position is logged
    // again, and the first visible frame brings the hand to the front.
    _clock = 0.0f;
    _logged = false;
    _wasVisible = false;
    // Its first LateUpdate comes only after its Start, next frame: until then it would be drawn
    // wherever it was left, on whatever is there now. Showing waits for that LateUpdate.
    if (auto rect = TargetRect(); !rect || !OnScreen(*rect) || ServesCompleted()) SetDrawn(false);
}

void TutorialPointer::OnDisable() {
    if (_registered) {
        HintRegistry::Remove(this);
        _registered = false;
    }
}

void TutorialPointer::OnDestroy() {
    // Leaves the registry as well, so no pointer to a dead hand stays there. If OnDisable already
    // ran, _registered makes this a no-op.
    OnDisable();
    std::erase(Alive(), this);
}

void TutorialPointer::Show(bool shown) {
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}

bool TutorialPointer::IsShown() const {
    return gameObject().activeSelf();
}

// Differs from IsShown, which looks only at the node's own active flag: a shown hand is not drawn
// while its renderer is off or a parent is inactive.
bool TutorialPointer::IsDrawn() const {
    if (!gameObject().activeInHierarchy()) return false;
    if (_image != nullptr) return _image->enabled();
    return _sprite != nullptr && _sprite->enabled();
}

std::optional<platform::Rect> TutorialPointer::TargetRect() const {
    switch (_target.kind) {
    case ScriptedInput::Target::Kind::Hint:
        // A hand never points at another hand.
        return std::nullopt;
    case ScriptedInput::Target::Kind::Point:
        // A point has no size, so a square is centred on it: the point 500,300 gives a rectangle
        // at 440,240 with sides of 120.
        return platform::Rect{_target.point.x - SCENE_TARGET_SIZE * 0.5f,
                              _target.point.y - SCENE_TARGET_SIZE * 0.5f, SCENE_TARGET_SIZE,
                              SCENE_TARGET_SIZE};
    case ScriptedInput::Target::Kind::Ui: {
        // The path is looked up on each call, so the target may appear, vanish or be rebuilt while
        // the hand lives.
        platform::GameObject* o = platform::ui::FindNodeByPath(_target.path);
        if (o == nullptr || o->IsDestroyRequested() || !o->activeInHierarchy()) return std::nullopt;
        // A button the player cannot press yet (say, unaffordable) gets its hand when it can.
        if (auto* button = o->GetComponent<platform::ui::Button>();
            button != nullptr && !button->interactable())
            return std::nullopt;
        return platform::ui::NodeScreenRect(*o);
    }
    case ScriptedInput::Target::Kind::Scene: {
        platform::GameObject* o = platform::ui::FindNodeByPath(_target.path);
        if (o == nullptr || o->IsDestroyRequested() || !o->activeInHierarchy()) return std::nullopt;
        // Resolve yields only a point for a scene object, hence the same fixed square as for a
        // bare point.
        auto at = ScriptedInput::Resolve(_target);
        if (!at) return std::nullopt;
        return platform::Rect{at->x - SCENE_TARGET_SIZE * 0.5f, at->y - SCENE_TARGET_SIZE * 0.5f,
                              SCENE_TARGET_SIZE, SCENE_TARGET_SIZE};
    }
    }
    return std::nullopt;
}

std::optional<platform::Vector2> TutorialPointer::HintTarget() const {
    if (!gameObject().activeInHierarchy()) return std::nullopt;
    if (_image != nullptr && !_image->enabled()) return std::nullopt;
    if (_sprite != nullptr && !_sprite->enabled()) return std::nullopt;
    auto rect = TargetRect();
    if (!rect || !OnScreen(*rect)) return std::nullopt;
    // Aims at the target's centre, without the hand's offset or bob, so scripted input hits the
    // target itself.
    return rect->center();
}

// Switches the renderer and not the node. An inactive node would get no LateUpdate, and the hand
// could not come back by itself when its target does.
void TutorialPointer::SetDrawn(bool drawn) {
    if (_image != nullptr && _image->enabled() != drawn) _image->SetEnabled(drawn);
    if (_sprite != nullptr && _sprite->enabled() != drawn) _sprite->SetEnabled(drawn);
}

void TutorialPointer::LateUpdate() {
    _clock += platform::Time::deltaTime();
    Refresh();
}

bool TutorialPointer::ServesCompleted() const {
    const std::optional<TutorialID> served = ServedTutorial();
    return served && Modules::Saves::Saves::IsTutorialCompleted(*served);
}

void TutorialPointer::Refresh() {
    auto rect = TargetRect();
    // A tutorial done this frame takes its hand off the picture now, not when its popup goes.
    const bool visible =
        !ServesCompleted() && rect && OnScreen(*rect) && (_render == nullptr || _render->Allowed());
    SetDrawn(visible);
    // Done only on the change from hidden to visible, so the hand does not reorder the canvas
    // every frame.
    if (visible && !_wasVisible && _image != nullptr) {
        // Over whatever popup opened since the hand was made (its target may be on it).
        gameObject().transform().SetAsLastSibling();
    }
    _wasVisible = visible;
    if (!visible) return;
    if (!_logged) {
        _logged = true;
        platform::Log::Infof("tutorial", "hint {} at {},{},{},{}", _name, static_cast<int>(rect->x),
                             static_cast<int>(rect->y), static_cast<int>(rect->width),
                             static_cast<int>(rect->height));
    }
    // The cosine keeps the bob between 0 and BOB_PIXELS, never below the resting place: 0 at the
    // start, 12 after 0.4 seconds, 0 again after 0.8.
    const float bob =
        BOB_PIXELS * 0.5f *
        (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * _clock / BOB_PERIOD_SECONDS));
    if (_image != nullptr)
        FollowOnCanvas(*rect, bob);
    else if (_sprite != nullptr)
        FollowInScene(*rect, bob);
}

void TutorialPointer::FollowOnCanvas(const platform::Rect& rect, float bob) {
    auto* rt = gameObject().GetComponent<platform::ui::RectTransform>();
    if (rt == nullptr) return;
    const platform::Vector2 want = rect.center() + _offset + platform::Vector2{0.0f, bob};
    const platform::Rect now = rt->ScreenRect();
    // Screen pixels per canvas unit: a hand 120 units wide that covers 240 pixels gives 2, so a
    // move of 50 pixels becomes 25 units. A zero width falls back to 1, and a scale of zero stops
    // here before the division.
    const float scale = rt->sizeDelta().x > 0.0f ? now.width / rt->sizeDelta().x : 1.0f;
    if (scale <= 0.0f) return;
    const platform::Vector2 move = (want - now.center()) / scale;
    if (std::fabs(move.x) > 0.01f || std::fabs(move.y) > 0.01f)
        rt->SetAnchoredPosition(rt->anchoredPosition() + move);
    // As large as the target's short side allows, so it reads as pointing at the whole button.
    const float side =
        std::clamp(std::min(rect.width, rect.height), HAND_SIZE, HAND_SIZE * 2.0f) / scale;
    // At scale 1 a target of 300 by 180 gives a side of 180, one of 300 by 50 gives 120, and one
    // of 600 by 400 gives 240. Changes of half a unit or less are ignored.
    if (std::fabs(rt->sizeDelta().x - side) > 0.5f) rt->SetSizeDelta({side, side});
}

void TutorialPointer::FollowInScene(const platform::Rect& rect, float bob) {
    platform::Camera* cam = platform::Camera::main();
    platform::GameObject* target = platform::ui::FindNodeByPath(_target.path);
    if (cam == nullptr || target == nullptr) return;
    // The same screen point as a canvas hand would take, at the target's depth.
    const float depth = cam->WorldToScreenPoint(target->transform().position()).z;
    const platform::Vector2 want = rect.center() + _offset + platform::Vector2{0.0f, bob};
    // The depth turns the screen point back into a world position level with the target, so offset
    // and bob stay in screen pixels here too.
    gameObject().transform().SetPosition(cam->ScreenToWorldPoint({want.x, want.y, depth}));
}

} // namespace Quavelo
