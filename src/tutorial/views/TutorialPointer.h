// A tutorial's pointing hand: an image that follows its target (a UI node, a scene object or a
// fixed screen point) every frame and bobs, drawn only while the target is active and on
// screen, and never in the way of a tap. It registers itself so scripted input can aim at it.
#pragma once

#include "platform/component.h"
#include "ui/HintRegistry.h"
#include "ui/ScriptedInput.h"

#include <optional>
#include <string>

namespace platform::ui {
class Image;
}

namespace Quavelo {

class RendererTutorialImageComponent;

class TutorialPointer : public platform::Component, public IHint {
public:
    static constexpr float BOB_PIXELS = 12.0f;
    static constexpr float BOB_PERIOD_SECONDS = 0.8f;
    // The level button's recurring hand, which gives way to any other hand.
    static constexpr std::string_view LEVEL_UP_HAND = "LevelUpNotification";

    // `target` in the script's syntax: "ui:<path>", "scene:<path>" or a point.
    TutorialPointer(std::string tutorialName, ScriptedInput::Target target,
                    platform::Vector2 offset = {0.0f, 0.0f});

    // Makes a hand on the game canvas, hidden until its owner shows it. Null without a canvas.
    static TutorialPointer* CreateOnCanvas(std::string tutorialName, ScriptedInput::Target target,
                                           platform::Vector2 offset = {0.0f, 0.0f});
    // Reads "ui:…", "scene:…"; none for anything else.
    static std::optional<ScriptedInput::Target> ParseTarget(const std::string& text);

    void Show(bool shown);
    bool IsShown() const;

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
    ScriptedInput::Target _target;
    platform::Vector2 _offset;
    platform::ui::Image* _image = nullptr;
    RendererTutorialImageComponent* _render = nullptr;
    float _clock = 0.0f;
    bool _registered = false;
    bool _logged = false;
    bool _wasVisible = false;
};

} // namespace Quavelo
