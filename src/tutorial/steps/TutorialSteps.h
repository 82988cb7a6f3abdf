// The sequence steps a tutorial's start actions are authored from ("Quavelo.<Step>" in content,
// fields without the underscore). Every step is safe to replay: a tutorial's start actions run
// again whenever it is started again.
#pragma once

#include "core/ISequence.h"
#include "tutorial/TutorialID.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace Quavelo {

// Waits `_time` seconds of game time (fractions count, unlike the loading sequence's step).
class WaitForSecond : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.WaitForSecond"; }
    float _time = 0.0f;
};

// Waits the delay of `_id`'s content, or its own `_delay` when the data has none.
class TutorialDelay : public ISequence {
public:
    void Init() override;
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.TutorialDelay"; }
    TutorialID _id = TutorialID::StartGame;
    float _delay = 0.0f;
};

// Waits the delay of `_id`'s content, which must exist: a missing one is logged and waits nothing.
class WaitForTutorialIDDelay : public ISequence {
public:
    void Init() override;
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.WaitForTutorialIDDelay"; }
    TutorialID _id = TutorialID::StartGame;
    float _delay = 0.0f;
};

// Writes `_value` to the house lock (bought-house taps are ignored while it is non-zero).
class HouseObjectBoughtLockKey : public ISequence {
public:
    void Init() override;
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.HouseObjectBoughtLockKey"; }
    int _value = 0;
};

// Creates `_panel` as a single panel; a copy made by an earlier run that is still alive is kept
// instead of stacking a second one.
class CreateSinglePanel : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.CreateSinglePanel"; }
    int _panel = 0;
};

// The tutorial's popups, made once: a copy that is still alive is returned instead of a new one
// (a replayed start or a second maker would otherwise stack copies). Null when no UI is up or
// the panel has no template.
platform::GameObject* CreateTutorialPanelOnce(int panelId);
// Forgets every live copy (tests that rebuild the scene).
void ResetTutorialPanels();

// Opens `_panel` through the panel history.
class OpenPanel : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.OpenPanel"; }
    int _panel = 0;
};

// Sets the objects at `_objects` (paths from a scene root) active or inactive.
class EnableSceneObjects : public ISequence {
public:
    void Init() override;
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.EnableSceneObjects"; }
    bool _enable = true;
    std::vector<std::string> _objects;
};

// Destroys the object at `_target` (a path from a scene root); gone already is fine on a replay.
class DestroySceneObject : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.DestroySceneObject"; }
    std::string _target;
};

// Fades the canvas group at `_canvasGroups` from `_start` to `_end` over `_time` seconds of game
// time; a `_time` of 0 or less sets `_end` at once.
class FadeAlphaCanvasGroup : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "Quavelo.FadeAlphaCanvasGroup"; }
    std::string _canvasGroups;
    float _start = 0.0f;
    float _end = 1.0f;
    float _time = 0.0f;
};

void RegisterTutorialSteps();

} // namespace Quavelo
