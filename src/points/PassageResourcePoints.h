// The two sides of a goods exchange at a pier: a point that hands items to a vehicle and one
// that takes them off. Points pace the exchange themselves and call back once per item.
#pragma once

#include "transport/TransportContracts.h"

enum class ResourcePointType : int { None = 0, Pier = 1, Hangar = 2 };

class IPassageResourceRecievePoint {
public:
    virtual ~IPassageResourceRecievePoint() = default;
    virtual ResourcePointType GetResourcePointType() const = 0;
    // Sets `count` items aside for `transport` before it arrives.
    virtual void Prepare(ITransport& transport, int count) = 0;
    // Loads `count` items, calling `onItemRecieved` per item and `onComplete` once at the end.
    virtual void Recieve(ITransport& transport, int count, TransportCallback onItemRecieved,
                         TransportCallback onComplete) = 0;
};

class IPassageResourceReleasePoint {
public:
    virtual ~IPassageResourceReleasePoint() = default;
    virtual ResourcePointType GetResourcePointType() const = 0;
    // Unloads `count` items, calling `onItemReleased` per item and `onComplete` once at the end.
    virtual void Release(ITransport& transport, int count, TransportCallback onItemReleased,
                         TransportCallback onComplete) = 0;
};
