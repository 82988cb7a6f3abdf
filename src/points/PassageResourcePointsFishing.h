// The fishing passage's points. At the pier the catch comes aboard while the boat sails its
// outbound leg, in step with how far it has come, and is complete when the leg ends; at the
// hangar the catch comes aboard over a loading time and leaves in even steps.
#pragma once

#include "points/PassageResourcePointBase.h"

#include <array>

class ITransportMovement;

class PassageResourceRecievePointPier_6 : public PassageResourceRecievePointBase {
public:
    // Share of the leg added to its completeness, so the last items are in before arrival.
    static constexpr float LEAD = 0.05f;
    static constexpr std::size_t MAX_BOATS = 8;

    void Recieve(ITransport& transport, int count, TransportCallback onItemRecieved,
                 TransportCallback onComplete) override;
    std::size_t RunningCount() const;

    void Update() override;
    void OnDestroy() override;

protected:
    void StartExchange() override {}
    void Step(float, float) override {}

private:
    struct Boat {
        ITransport* transport = nullptr;
        ITransportMovement* movement = nullptr;
        GoodsExchange exchange;
        bool legDone = false;
    };
    void OnLegFinished(Boat& boat);

    std::array<Boat, MAX_BOATS> _boats;
};

class PassageResourceRecievePointHangar_6 : public PassageResourceRecievePointBase {
public:
    static constexpr float DURATION = 2.0f;

    platform::Event<float> OnTimescaleChanged;

    void OnTimeScaleFactorUpdate(float factor) override;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;

private:
    float _loadTime = DURATION;
    float _elapsed = 0.0f;
};

class PassageResourceReleasePointHangar_6 : public PassageResourceReleasePointBase {
public:
    static constexpr float DURATION = 1.0f;

protected:
    void StartExchange() override { _elapsed = 0.0f; }
    void Step(float scaledDelta, float delta) override;

private:
    float _elapsed = 0.0f;
};
