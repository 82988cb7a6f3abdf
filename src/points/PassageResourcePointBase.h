// The common part of every goods point: its type, its pace on the passage time scale, and the
// queue that lets a point whose props serve one vehicle at a time take the next vehicle only
// when the props are free again. Exchanges advance in Update, frame by frame.
#pragma once

#include "platform/component.h"
#include "points/GoodsExchange.h"
#include "points/PassageResourcePoints.h"
#include "transport/IPassageTimeScale.h"

#include <array>
#include <cstddef>

class ActivePassageComponent;

class PassageResourcePointBase : public platform::Component, public IPassageTimeScaleConsumer {
public:
    ResourcePointType GetResourcePointType() const { return _resourcePointType; }

    // IPassageTimeScaleConsumer
    void OnTimeScaleFactorUpdate(float factor) override;
    void Pause() override;
    void Resume() override {}
    void Register() override;
    void Remove() override;
    void OnProviderDestroyed(IPassageTimeScaleProvider* provider) override;

    float CurrentTimeScale() const { return _currentTimeScale; }
    // Vehicles waiting behind the running exchange.
    std::size_t QueuedCount() const { return _queueSize; }
    bool IsExchanging() const { return _exchange.Active(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    ResourcePointType _resourcePointType = ResourcePointType::Pier;
    float _minTimeScale = 1.0f;
    float _maxTimeScale = 3.0f;
    float _currentTimeScale = 1.0f;

protected:
    // Queues an exchange; an empty one completes at once without item calls.
    void Enqueue(ITransport& transport, int count, TransportCallback onItem,
                 TransportCallback onComplete);
    // The queued exchange now in `_exchange` starts; props are known to be free.
    virtual void StartExchange() = 0;
    // Advances the running exchange and the props by one frame.
    virtual void Step(float scaledDelta, float delta) = 0;
    // True while the props still finish the last exchange (a car driving back...).
    virtual bool PropsBusy() const { return false; }
    // A point with nothing to stage the exchange with: logged once, the load handed over.
    void CompleteWithoutProps(const char* what);

    ActivePassageComponent* Passage();

    GoodsExchange _exchange;

private:
    struct Pending {
        ITransport* transport = nullptr;
        int count = 0;
        TransportCallback onItem;
        TransportCallback onComplete;
    };
    void TryStartNext();

    static constexpr std::size_t MAX_QUEUED = 8;
    std::array<Pending, MAX_QUEUED> _queue;
    std::size_t _queueHead = 0;
    std::size_t _queueSize = 0;
    IPassageTimeScaleProvider* _provider = nullptr;
    ActivePassageComponent* _passage = nullptr;
    bool _loggedNoProps = false;
    bool _starting = false;
};

// The receiving side: Prepare is a hint most points ignore.
class PassageResourceRecievePointBase : public PassageResourcePointBase,
                                        public IPassageResourceRecievePoint {
public:
    ResourcePointType GetResourcePointType() const override { return _resourcePointType; }
    void Prepare(ITransport& transport, int count) override {
        (void)transport;
        (void)count;
    }
    void Recieve(ITransport& transport, int count, TransportCallback onItemRecieved,
                 TransportCallback onComplete) override {
        Enqueue(transport, count, std::move(onItemRecieved), std::move(onComplete));
    }
};

class PassageResourceReleasePointBase : public PassageResourcePointBase,
                                        public IPassageResourceReleasePoint {
public:
    ResourcePointType GetResourcePointType() const override { return _resourcePointType; }
    void Release(ITransport& transport, int count, TransportCallback onItemReleased,
                 TransportCallback onComplete) override {
        Enqueue(transport, count, std::move(onItemReleased), std::move(onComplete));
    }
};
