// Hands an animation clip's marked frames to listeners: a clip event named "FireEvent" on the
// object's animator raises OnEventRecieve.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class AnimationEventReciever : public platform::Component {
public:
    platform::Event<> OnEventRecieve;
    void FireEvent() { OnEventRecieve.Raise(); }

    void Start() override;
    void OnDestroy() override;
};
