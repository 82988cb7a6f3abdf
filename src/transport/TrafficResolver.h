// Breaks a passage's path-vehicle deadlock: when every vehicle is blocked by another, the first
// one is let through (every other frame) until any of them is free again.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

#include <vector>

class ActivePassageComponent;
class TransportBezierMovementController;
class TransportComponent;

class TrafficResolver : public platform::Component {
public:
    bool IsResolved() const { return _isResolved; }
    std::size_t ControllerCount() const { return _controllers.size(); }
    // Times a deadlock was broken by letting a vehicle through, since the resolver started.
    long long ReleaseCount() const { return _releaseCount; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // One frame's check (Update calls it).
    void Tick();

private:
    void OnTransportCreated(TransportComponent* const& created);
    void Add(TransportComponent* transport);

    ActivePassageComponent* _baseLogic = nullptr;
    // Refs, so a vehicle torn down with its scene is skipped rather than read.
    std::vector<platform::Ref<TransportBezierMovementController>> _controllers;
    bool _isResolved = false;
    long long _releaseCount = 0;
};
