// The base of the passage event objects: the scene object an event's controller builds from the
// event's template. The logic object announces its show, taps and hide; a visual beside it plays
// the animations and calls back when they are over, and only then is the object destroyed.
#pragma once

#include "events/PassageEventType.h"
#include "platform/component.h"
#include "platform/event.h"

#include <functional>

class GameEvent;

class PassageEventObject : public platform::Component {
public:
    using Callback = std::function<void()>;

    explicit PassageEventObject(PassageEventType eventType) : _eventType(eventType) {}

    virtual PassageEventType EventType() const { return _eventType; }
    // Once, by the controller, right after the object is built.
    virtual void Initialize(GameEvent& gameEvent) = 0;

    bool IsHidden() const { return _hideRaised; }
    // A visual that plays the show and hide (and so calls their callbacks) joins and leaves
    // here; without one the callbacks run at once.
    void AttachVisual() { ++_visuals; }
    void DetachVisual() { --_visuals; }

    // The argument is called when the show has played (at once when nothing shows the object).
    platform::Event<Callback> OnShow;
    platform::Event<> OnTapped;
    // Raised once per object; the argument is called when the hide has played.
    platform::Event<Callback> OnHide;
    // Just before an event object is destroyed.
    static inline platform::Event<PassageEventObject*> OnEventEnded;

protected:
    void RaiseShow(Callback onShown);
    // Raises OnHide unless it was raised already (false then).
    bool RaiseHide(Callback onHidden);
    // OnEventEnded, then the object goes.
    void Finish();

    PassageEventType _eventType;

private:
    int _visuals = 0;
    bool _hideRaised = false;
    bool _finished = false;
};
