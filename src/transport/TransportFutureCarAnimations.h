// A future-town car's take-off and landing clips: the clip's own events say when each is done.
#pragma once

#include "transport/ITransportAnimations.h"
#include "transport/TransportContracts.h"

#include <string>

namespace platform {
class Animator;
}

class TransportFutureCarAnimations : public TransportBaseAnimations {
public:
    void Up(TransportCallback onComplete);
    void Down(TransportCallback onComplete);
    // Called by the clips' events.
    void UpEventHandler();
    void DownEventHandler();
    bool IsWaiting() const { return static_cast<bool>(_onComplete); }

    void Start() override;
    void OnDestroy() override;

    std::string _upTriggerName = "Up";
    std::string _downTriggerName = "Down";
    platform::Animator* _animator = nullptr;

private:
    void Fire(const std::string& trigger);
    TransportCallback _onComplete;
};
