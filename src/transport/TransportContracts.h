// The contracts through which the components of one vehicle reach each other: the vehicle
// itself, its movement, its loading component, its seats or cargo, and its body. Completion
// callbacks are member-bound lambdas small enough to live inside std::function's own buffer.
#pragma once

#include "passages/PassageTransportSettings.h"
#include "platform/event.h"
#include "platform/math.h"

#include <functional>

namespace platform {
class Transform;
}

class Pier;
class TransportBody;
class TransportDataController;

using TransportCallback = std::function<void()>;

class ITransportComponent {
public:
    virtual ~ITransportComponent() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

class ITransport {
public:
    virtual ~ITransport() = default;
    virtual TransportType GetTransportType() const = 0;
    virtual TransportDataController* TransportData() const = 0;
    virtual ITransport* NextTransport() const = 0;
    virtual void SetNextTransport(ITransport* next) = 0;
    virtual platform::Transform& CachedTransform() = 0;
    virtual void Initialize(TransportDataController* transportData) = 0;
};

class ITransportController {
public:
    virtual ~ITransportController() = default;
    virtual ITransport& Transport() = 0;
    virtual TransportBody* FerryBody() const = 0;
    virtual void SetFerryBody(TransportBody* body) = 0;
    virtual Pier* TargetPier() const = 0;
    virtual void MoveToPier(Pier* targetPier, TransportCallback onComplete) = 0;
    virtual void Request() = 0;
    virtual void Recieve(TransportCallback onComplete) = 0;
    virtual void Release(TransportCallback onComplete) = 0;
};

class ITransportMovement {
public:
    virtual ~ITransportMovement() = default;
    virtual bool IsMoving() const = 0;
    // Share of the current leg done, where the controller knows it (else 0).
    virtual float PathСompleteness() const = 0;
    virtual void SetRotation(float duration, platform::Vector3 eulerAngles,
                             TransportCallback onComplete) = 0;
    virtual void SetTarget(Pier* pier) = 0;
    virtual void Move(TransportCallback onComplete) = 0;
    virtual void Stop() = 0;

    platform::Event<> OnTapped;
    platform::Event<> OnMovementStarted;
    platform::Event<> OnMovementFinished;
    platform::Event<float> OnMovementTimeScaleChanged;
};

class ITransportRecieverController {
public:
    virtual ~ITransportRecieverController() = default;
    virtual void Request() = 0;
    virtual void Recieve(TransportCallback onComplete) = 0;
    virtual void Release(TransportCallback onComplete) = 0;

    // One item or passenger taken on board.
    platform::Event<> OnItemRecieve;
    // One item or passenger delivered; true for the last of the load.
    platform::Event<bool> OnItemReleased;
};

class ITransportPlaceController {
public:
    virtual ~ITransportPlaceController() = default;
    virtual void Initialize(int capacity) = 0;
    virtual int CurrentCount() const = 0;
    // Moves whatever `old` carries into this one.
    virtual void Swap(ITransportPlaceController& old) = 0;
};

class ITransportTurnAround {
public:
    virtual ~ITransportTurnAround() = default;
    virtual void TurnAround(platform::Vector3 targetPosition, TransportCallback onComplete) = 0;
};
