// The first minute's tutorials: the start itself, the camera's trip to the first passage, the
// welcome popup and the tap-to-speed-up popup that waits for two unloads.
#pragma once

#include "platform/handle.h"
#include "tutorial/TutorialComponent.h"
#include "tutorial/views/HintRoutine.h"

namespace platform::ui {
class Button;
struct PointerEventData;
} // namespace platform::ui
class PeopleReciever;
class RayCastRouter;

namespace Quavelo {

class TutorialPointer;

// Completes at once: the chain's entry, active from the first launch.
class TutorialStartGame : public TutorialComponent {
public:
    TutorialStartGame() : TutorialComponent(TutorialID::StartGame) {}
    void Action() override { TutorialCompleted(); }
};

// Waits its delay and the continents, then moves the camera to "passage_1"; completes when the
// camera arrives.
class TutorialShowLocations : public TutorialComponent {
public:
    TutorialShowLocations() : TutorialComponent(TutorialID::ShowPassages) {}
    void Action() override;
    void OnDisable() override;

private:
    platform::Routine Move();
    HintRoutine _routine;
    platform::RoutineHandle _handle;
};

// Waits its delay, then creates the welcome popup (once).
class TutorialWelcomeMessage : public TutorialComponent {
public:
    explicit TutorialWelcomeMessage(int panel)
        : TutorialComponent(TutorialID::WelcomeMessage), _panel(panel) {}
    void Action() override;
    void OnDisable() override;

private:
    platform::Routine Open();
    int _panel;
    platform::RoutineHandle _handle;
};

// On the welcome popup: its button completes the tutorial (once) and closes the popup.
class TutorialWelcomeMessagePanel : public platform::Component {
public:
    TutorialWelcomeMessagePanel(TutorialID id, platform::ui::Button* button)
        : _id(id), _button(button) {}
    void OnEnable() override;
    void OnDisable() override;
    void Click();

private:
    TutorialID _id;
    platform::ui::Button* _button;
    bool _listening = false;
    bool _done = false;
};

// On the tap-to-speed-up popup: counts taps on the game screen (hiding the message every
// `_tapHide` taps for `_delay` seconds) and completed unloads; after `_passengersTarget`
// unloads it completes and removes the popup.
class TutorialTapToSpeedUpPanel : public platform::Component {
public:
    struct Settings {
        float delay = 2.0f;
        int tapHide = 4;
        int passengersTarget = 2;
    };
    TutorialTapToSpeedUpPanel(TutorialID id, Settings settings, platform::GameObject* message,
                              std::string hint);
    void Start() override;
    void OnDestroy() override;

    int Count() const { return _count; }
    int PassengersCount() const { return _passengersCount; }
    void OnPointerDown(const platform::ui::PointerEventData& data);
    void OnPassengersReleased(PeopleReciever* const& reciever);

private:
    platform::Routine ShowMessageLater();
    void Unsubscribe();

    TutorialID _id;
    Settings _settings;
    platform::GameObject* _message;
    std::string _hint;
    int _count = 0;
    int _passengersCount = 0;
    bool _done = false;
    platform::Ref<RayCastRouter> _pointerHandler;
    bool _listeningUnloads = false;
    platform::RoutineHandle _messageRoutine;
    platform::Ref<TutorialPointer> _hand;
};

} // namespace Quavelo
