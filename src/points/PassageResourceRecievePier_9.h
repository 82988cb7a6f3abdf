// The ninth passage's loading pier: a mine car rolls out with the load and empties onto the
// belt that feeds the boat. The cars in use follow the lighthouse stage; a stage change while a
// car is out starts over with the first car of the new stage and hands over only the rest.
#pragma once

#include "points/PassageResourcePointBoat.h"

#include <vector>

class MineCar;

class PassageResourceRecievePier_9 : public PassageResourceRecievePointBoat {
public:
    static constexpr float DURATION = 1.0f;

    const std::vector<MineCar*>& ActiveCars() const { return _activeCars; }
    MineCar* CurrentCar() const { return _currentCar; }
    int CurrentEvolveLevel() const { return _currentEvolveLevel; }
    void UpdateLines() override;
    // The lighthouse stage is now `stage`: the cars of that stage take over.
    void ApplyStage(int stage);

    std::vector<MineCar*> _allCars;

protected:
    void StartExchange() override;
    void Step(float scaledDelta, float delta) override;
    bool PropsBusy() const override { return _isBusy; }
    void OnTimeScaleFactorUpdate(float factor) override;

private:
    void ChooseCars(int stage);
    void SendCar(bool next);
    void OnCarOut();
    void OnItem();
    void OnLineDone();

    int _mineCarIndex = -1;
    std::vector<MineCar*> _activeCars;
    MineCar* _currentCar = nullptr;
    int _currentEvolveLevel = -1;
    bool _isBusy = false;
    bool _lineRunning = false;
    // Bumped on a restart: callbacks of the abandoned run carry the old value and are ignored.
    int _run = 0;
};
