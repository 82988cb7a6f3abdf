// The hangar of the fifth passage: loader cars drive boxes to the plane, each handing over its
// share on arrival, and drive back empty.
#pragma once

#include "points/PassageResourcePointBase.h"

#include <vector>

class PassageLoaderCar;

namespace platform {
class Transform;
}

struct LoaderCarInfo {
    PassageLoaderCar* _loaderCar = nullptr;
    platform::Transform* _startTransformPoint = nullptr;
    platform::Transform* _endTransformPoint = nullptr;
    int _count = 0;
};

class PassageResourceRecievePointHangar_5 : public PassageResourceRecievePointBase {
public:
    static constexpr float DURATION = 2.0f;
    // Fixed waits: between two cars setting off, and before the vehicle is let go.
    static constexpr float LAUNCH_INTERVAL = 0.2f;
    static constexpr float FINAL_WAIT = 0.2f;

    // Loaders a load of `count` uses with `cars` cars.
    static int LoadersFor(int count, int cars);

    void OnTimeScaleFactorUpdate(float factor) override;
    void Pause() override;

    std::vector<LoaderCarInfo> _loaderCarInfos;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;
    bool PropsBusy() const override;

private:
    enum class Leg { Idle, Out, Back };
    void SetMirrored(PassageLoaderCar& car, bool mirrored);

    std::vector<Leg> _legs;
    int _loaders = 0;
    int _launched = 0;
    int _arrived = 0;
    bool _done = false;
    float _launchTimer = 0.0f;
    float _finalTimer = -1.0f;
};
