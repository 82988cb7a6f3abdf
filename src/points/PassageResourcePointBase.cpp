// Pace, registration with the passage's time scale, and the exchange queue of a goods point.
#include "points/PassageResourcePointBase.h"

#include "platform/log.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"

#include <algorithm>

// Runs a goods point's exchanges one at a time, at a pace set by the passage's time scale. Enqueue
// stores a request in a ring, TryStartNext moves the oldest into _exchange when that is inactive
// and the props are free, and the derived class carries it out in StartExchange and Step. Update
// steps before it looks at the queue, so a finished exchange can be followed by the next in the
// same frame.
ActivePassageComponent* PassageResourcePointBase::Passage() {
    if (_passage == nullptr)
        _passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    return _passage;
}

void PassageResourcePointBase::OnTimeScaleFactorUpdate(float factor) {
    // With the default limits 1 and 3, a factor of 0.5 gives a scale of 2; factors outside 0 to 1
    // stay at the limits.
    const float t = std::clamp(factor, 0.0f, 1.0f);
    _currentTimeScale = _minTimeScale + (_maxTimeScale - _minTimeScale) * t;
}

void PassageResourcePointBase::Pause() {
    _currentTimeScale = 0.0f;
}

void PassageResourcePointBase::Register() {
    if (_provider != nullptr) return;
    ActivePassageComponent* passage = Passage();
    if (passage == nullptr) return;
    _provider = passage->TimeScaleProvider();
    if (_provider != nullptr) _provider->OnRegistered(this);
}

void PassageResourcePointBase::Remove() {
    if (_provider == nullptr) return;
    IPassageTimeScaleProvider* provider = _provider;
    // Cleared before the call, so a second Remove, as when OnDestroy follows OnDisable, returns
    // early.
    _provider = nullptr;
    provider->OnRemoved(this);
}

void PassageResourcePointBase::OnProviderDestroyed(IPassageTimeScaleProvider* provider) {
    if (provider == _provider) _provider = nullptr;
}

void PassageResourcePointBase::OnEnable() {
    Register();
}

void PassageResourcePointBase::OnDisable() {
    Remove();
}

void PassageResourcePointBase::OnDestroy() {
    Remove();
    // Nobody is left to finish these; calling the vehicles back now would reach into a scene
    // that is being torn down.
    _exchange.Drop();
    for (Pending& p : _queue) p = Pending{};
    _queueSize = 0;
}

void PassageResourcePointBase::Enqueue(ITransport& transport, int count, TransportCallback onItem,
                                       TransportCallback onComplete) {
    // An empty request completes right here, even while other vehicles wait.
    if (count <= 0) {
        if (onComplete) onComplete();
        return;
    }
    if (_queueSize == MAX_QUEUED) {
        platform::Log::Errorf("points",
                              "point '{}': more than {} vehicles waiting; handing over {} "
                              "items at once",
                              name(), MAX_QUEUED, count);
        for (int i = 0; i < count; ++i)
            if (onItem) onItem();
        if (onComplete) onComplete();
        return;
    }
    // The ring wraps: with the head at 6 and 3 waiting, the new request goes to slot (6 + 3) % 8 =
    // 1.
    Pending& slot = _queue[(_queueHead + _queueSize) % MAX_QUEUED];
    slot.transport = &transport;
    slot.count = count;
    slot.onItem = std::move(onItem);
    slot.onComplete = std::move(onComplete);
    ++_queueSize;
    TryStartNext();
}

void PassageResourcePointBase::TryStartNext() {
    // A completion that queues the next vehicle re-enters here; the outer call goes on.
    if (_starting) return;
    _starting = true;
    while (!_exchange.Active() && _queueSize > 0 && !PropsBusy()) {
        Pending& next = _queue[_queueHead];
        _exchange.Begin(next.transport, next.count, std::move(next.onItem),
                        std::move(next.onComplete));
        // The slot is freed and the head moved on before StartExchange, because a completion
        // inside it may enqueue again and needs a consistent ring.
        next = Pending{};
        _queueHead = (_queueHead + 1) % MAX_QUEUED;
        --_queueSize;
        StartExchange();
    }
    _starting = false;
}

void PassageResourcePointBase::CompleteWithoutProps(const char* what) {
    if (!_loggedNoProps) {
        _loggedNoProps = true;
        platform::Log::Errorf("points", "point '{}' ({}): no {}; items are handed over at once",
                              name(), TypeName(), what);
    }
    _exchange.Complete();
}

void PassageResourcePointBase::Update() {
    // The passage may get its time scale after the point woke.
    if (_provider == nullptr) Register();
    const float delta = platform::Time::deltaTime();
    Step(delta * _currentTimeScale, delta);
    TryStartNext();
}
