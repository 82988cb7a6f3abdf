// One running hand-over between a point and a vehicle. Every point reports its items through
// this, so a vehicle never hears of more items than it asked for nor of a second completion,
// however a prop's progress overshoots or a restart counts again.
#pragma once

#include "transport/TransportContracts.h"

class GoodsExchange {
public:
    void Begin(ITransport* transport, int count, TransportCallback onItem,
               TransportCallback onComplete) {
        _transport = transport;
        _count = count < 0 ? 0 : count;
        _handed = 0;
        _onItem = std::move(onItem);
        _onComplete = std::move(onComplete);
        _active = true;
    }

    bool Active() const { return _active; }
    ITransport* Transport() const { return _transport; }
    int Count() const { return _count; }
    int Handed() const { return _handed; }
    int Remaining() const { return _count - _handed; }

    // Raises the handed count to `total` (clamped to the load), one item call per item.
    void HandTo(int total) {
        if (!_active) return;
        if (total > _count) total = _count;
        while (_active && _handed < total) {
            ++_handed;
            if (_onItem) _onItem();
        }
    }
    void HandOne() { HandTo(_handed + 1); }

    // Hands over what is left, then completes once; later calls do nothing.
    void Complete() {
        if (!_active) return;
        HandTo(_count);
        _active = false;
        _transport = nullptr;
        _onItem = nullptr;
        // The vehicle may start its next exchange from inside its completion.
        TransportCallback done = std::move(_onComplete);
        _onComplete = nullptr;
        if (done) done();
    }

    // Forgets the exchange without a call (the point is going away).
    void Drop() {
        _active = false;
        _transport = nullptr;
        _onItem = nullptr;
        _onComplete = nullptr;
    }

private:
    ITransport* _transport = nullptr;
    int _count = 0;
    int _handed = 0;
    bool _active = false;
    TransportCallback _onItem;
    TransportCallback _onComplete;
};
