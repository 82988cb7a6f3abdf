// A tutorial's pointing hand that follows its target every frame and bobs, drawn only while the
// target is active and on screen, and never in the way of a tap: an image on the canvas for a
// UI node or a screen point, a camera-facing sprite in the scene for a scene object. It
// registers itself so scripted input can aim at it.
#pragma once

#include "platform/component.h"
#include "tutorial/TutorialID.h"
#include "ui/HintRegistry.h"
#include "ui/ScriptedInput.h"

#include <optional>
#include <span>
#include <string>

namespace platform {
class SpriteRenderer;
}
namespace platform::ui {
class Image;
}

namespace Quavelo {

class RendererTutorialComponent;

class TutorialPointer : public platform::Component, public IHint {
public:
    static constexpr float BOB_PIXELS = 12.0f;
    static constexpr float BOB_PERIOD_SECONDS = 0.8f;
    // The level button's recurring hand, which gives way to any other hand.
    static constexpr std::string_view LEVEL_UP_HAND = "LevelUpNotification";
    // The scene hand's size in world units (the canvas hand is 120 px).
    static constexpr float SCENE_HAND_SIZE = 1.4f;

    // `target` in the script's syntax: "ui:<path>", "scene:<path>" or a point.
    TutorialPointer(std::string tutorialName, ScriptedInput::Target target,
                    platform::Vector2 offset = {0.0f, 0.0f});

    // Makes a hand, hidden until its owner shows it: on the game canvas (null without one), or
    // for a scene target a sprite in the scene being built.
    static TutorialPointer* CreateOnCanvas(std::string tutorialName, ScriptedInput::Target target,
                                           platform::Vector2 offset = {0.0f, 0.0f});
    // Reads "ui:…", "scene:…"; none for anything else.
    static std::optional<ScriptedInput::Target> ParseTarget(const std::string& text);

    void Show(bool shown);
    bool IsShown() const;
    // Whether the hand is on the picture now (shown, and not held back by its target or by
    // another hand).
    bool IsDrawn() const;
    // The tutorial whose step the hand serves: its own, unless it has been lent to a later
    // step (the pier house's hand shows the way back to ImproveBoat's screen). A hand whose
    // step is done is never drawn.
    std::optional<TutorialID> ServedTutorial() const { return _lentTo ? _lentTo : _id; }
    void LendTo(std::optional<TutorialID> step) { _lentTo = step; }
    bool ServesCompleted() const;
    // Every hand alive now, in creation order.
    static std::span<TutorialPointer* const> All();

    std::string_view HintName() const override { return _name; }
    std::optional<platform::Vector2> HintTarget() const override;
    // The target's screen rectangle now, when it resolves.
    std::optional<platform::Rect> TargetRect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    std::string _name;
    std::optional<TutorialID> _id;
    std::optional<TutorialID> _lentTo;
    ScriptedInput::Target _target;
    platform::Vector2 _offset;
    void SetDrawn(bool drawn);
    // Draws or hides the hand for where its target is now, and follows it.
    void Refresh();
    void FollowOnCanvas(const platform::Rect& rect, float bob);
    void FollowInScene(const platform::Rect& rect, float bob);

    platform::ui::Image* _image = nullptr;
    platform::SpriteRenderer* _sprite = nullptr;
    RendererTutorialComponent* _render = nullptr;
    float _clock = 0.0f;
    bool _registered = false;
    bool _logged = false;
    bool _wasVisible = false;
};

} // namespace Quavelo
