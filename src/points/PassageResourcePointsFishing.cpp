// Catch handed over along the outbound leg, over the hangar's loading time, and in steps.
#include "points/PassageResourcePointsFishing.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "transport/TransportContracts.h"
#include "transport/TransportDurationsComponent.h"
#include "transport/TransportMovementControllerBase.h"

#include <algorithm>
#include <cmath>

// Hands over the catch by progress rather than by separate props. The pier serves several boats at
// once, so it bypasses the base's single exchange: Recieve gives each boat a slot with its own
// exchange, and Update advances each slot from that boat's movement until its leg ends. The hangar
// points use the shared _exchange instead, turning elapsed time into the total that should have
// been handed over by now.
void PassageResourceRecievePointPier_6::Recieve(ITransport& transport, int count,
                                                TransportCallback onItemRecieved,
                                                TransportCallback onComplete) {
    // One running exchange per boat; a new load for the same boat replaces the old one.
    Boat* slot = nullptr;
    for (Boat& b : _boats)
        if (b.transport == &transport) slot = &b;
    if (slot == nullptr)
        for (Boat& b : _boats)
            if (b.transport == nullptr) {
                slot = &b;
                break;
            }
    // With every slot taken, all callbacks are made at once, so the caller still gets its items
    // and its completion instead of waiting for them.
    if (slot == nullptr) {
        platform::Log::Errorf("points", "point '{}': more than {} fishing boats", name(),
                              MAX_BOATS);
        for (int i = 0; i < count; ++i)
            if (onItemRecieved) onItemRecieved();
        if (onComplete) onComplete();
        return;
    }
    slot->exchange.Drop();
    slot->transport = &transport;
    slot->movement =
        transport.CachedTransform().gameObject().GetComponent<TransportMovementControllerBase>();
    // Despite its name, this flag records that the boat has been seen moving. It must start false
    // for each load, or a boat that has not yet set off would count as arrived.
    slot->legDone = false;
    slot->exchange.Begin(&transport, count, std::move(onItemRecieved), std::move(onComplete));
    // An empty load has nothing to wait for, so it completes at once and the slot is free for
    // another boat.
    if (count <= 0) {
        slot->exchange.Complete();
        slot->transport = nullptr;
    }
}

std::size_t PassageResourceRecievePointPier_6::RunningCount() const {
    std::size_t n = 0;
    for (const Boat& b : _boats) n += b.exchange.Active() ? 1 : 0;
    return n;
}

void PassageResourceRecievePointPier_6::OnLegFinished(Boat& boat) {
    // The whole catch is aboard when the boat reaches the end of its leg.
    boat.exchange.Complete();
    boat.transport = nullptr;
    boat.movement = nullptr;
}

void PassageResourceRecievePointPier_6::Update() {
    PassageResourcePointBase::Update();
    for (Boat& b : _boats) {
        if (!b.exchange.Active()) continue;
        // Without a movement component there is no progress to follow, so the exchange ends here
        // rather than holding its slot for good.
        if (b.movement == nullptr) {
            CompleteWithoutProps("movement on the fishing boat");
            b.exchange.Complete();
            b.transport = nullptr;
            continue;
        }
        // The result is a running total, not an increment: 10 items at completeness 0.62 give a
        // share of 0.67, so 6 should be aboard.
        const float share = std::min(1.0f, b.movement->PathСompleteness() + LEAD);
        b.exchange.HandTo(
            static_cast<int>(std::floor(static_cast<float>(b.exchange.Count()) * share)));
        // The leg is over once the boat stopped after having moved.
        if (b.movement->IsMoving()) b.legDone = true;
        if (b.legDone && !b.movement->IsMoving()) OnLegFinished(b);
    }
}

void PassageResourceRecievePointPier_6::OnDestroy() {
    for (Boat& b : _boats) {
        b.exchange.Drop();
        b.transport = nullptr;
        b.movement = nullptr;
    }
    PassageResourceRecievePointBase::OnDestroy();
}

void PassageResourceRecievePointHangar_6::OnTimeScaleFactorUpdate(float factor) {
    PassageResourceRecievePointBase::OnTimeScaleFactorUpdate(factor);
    // Listeners receive the point's resulting time scale, not the factor passed in, so the base
    // call has to come first.
    OnTimescaleChanged.Raise(_currentTimeScale);
}

void PassageResourceRecievePointHangar_6::StartExchange() {
    _elapsed = 0.0f;
    _loadTime = DURATION;
    if (ITransport* t = _exchange.Transport()) {
        // A value of 1.5 makes loading last 3 s. Negative values become 0, which Step treats as
        // already finished; without the component, DURATION stays.
        if (auto* d = t->CachedTransform().gameObject().GetComponent<TransportDurationsComponent>())
            _loadTime = DURATION * std::max(d->RecieveDurationsCount(), 0.0f);
    }
}

void PassageResourceRecievePointHangar_6::Step(float scaledDelta, float) {
    if (!_exchange.Active()) return;
    _elapsed += scaledDelta;
    // Tested before the division below, which a zero load time would break.
    if (_loadTime <= 0.0f || _elapsed >= _loadTime) {
        _exchange.Complete();
        return;
    }
    _exchange.HandTo(
        static_cast<int>(std::floor(static_cast<float>(_exchange.Count()) * _elapsed / _loadTime)));
}

void PassageResourceReleasePointHangar_6::Step(float scaledDelta, float) {
    if (!_exchange.Active()) return;
    _elapsed += scaledDelta;
    const int n = _exchange.Count();
    const float step = DURATION / static_cast<float>(n);
    // _elapsed is never reduced by a step, so the total is worked out afresh: 4 items make a step
    // of 0.25 s, and 0.6 s gives 2.
    _exchange.HandTo(static_cast<int>(std::floor(_elapsed / step)));
    if (_exchange.Remaining() == 0) _exchange.Complete();
}
