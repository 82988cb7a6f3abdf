// The base of the tutorial's scene components: it listens for its tutorial's start while
// enabled, asks the controller to start it again when enabled while it is pending, and reports
// the completion. Each tutorial overrides Action() with its hint.
#pragma once

#include "platform/component.h"
#include "tutorial/TutorialID.h"

namespace Quavelo {

class TutorialComponent : public platform::Component {
public:
    explicit TutorialComponent(TutorialID id) : _id(id) {}

    TutorialID ID() const { return _id; }
    float Delay() const { return _delay; }

    void OnEnable() override;
    void OnDisable() override;

    // Called with the tutorial's delay each time it is started while this is enabled.
    virtual void Action() {}
    void OnTutorialStart(const TutorialID& id, const float& value);
    void TutorialCompleted();

    bool IsUnlocked() const;
    bool IsCompleted() const;
    // Unlocked and not completed.
    bool IsPending() const { return IsUnlocked() && !IsCompleted(); }

protected:
    TutorialID _id;
    float _delay = 0.0f;

private:
    bool _listening = false;
};

} // namespace Quavelo
