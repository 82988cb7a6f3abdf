// Mine cars onto the belt at the ninth passage's loading pier.
#include "points/PassageResourceRecievePier_9.h"

#include "platform/handle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "points/props/AssemblyLine.h"
#include "points/props/MineCar.h"

#include <algorithm>

void PassageResourceRecievePier_9::ChooseCars(int stage) {
    // The cars of the stage; without any, those of the nearest lower stage, else the lowest.
    int chosen = -1;
    int lowest = -1;
    for (MineCar* car : _allCars) {
        const int level = car->ElolveLevel();
        if (level <= stage && level > chosen) chosen = level;
        if (lowest < 0 || level < lowest) lowest = level;
    }
    if (chosen < 0) chosen = lowest;
    _activeCars.clear();
    for (MineCar* car : _allCars) {
        const bool active = car->ElolveLevel() == chosen;
        // A car under way finishes its roll before it is hidden.
        if (active || car != _currentCar) car->gameObject().SetActive(active);
        if (active) _activeCars.push_back(car);
    }
    _currentEvolveLevel = stage;
}

void PassageResourceRecievePier_9::UpdateLines() {
    // One belt only: the boat point's stage rule picks the cars here.
    for (std::size_t i = 0; i < _assemblyLines.size(); ++i) {
        AssemblyLine* line = _assemblyLines[i];
        if (line == nullptr) continue;
        const bool shown = i == 0;
        const bool wasShown = _activeLinesCount > 0 && line->gameObject().activeSelf();
        line->gameObject().SetActive(shown);
        if (shown && !wasShown) line->Initialize();
    }
    _activeLinesCount = _assemblyLines.empty() ? 0 : 1;
    ApplyStage(LighthouseStage());
}

void PassageResourceRecievePier_9::ApplyStage(int stage) {
    if (stage == _currentEvolveLevel) return;
    const bool restart = _isBusy && _exchange.Active();
    ChooseCars(stage);
    if (restart) {
        // Start over with the first car of the new stage; what was handed over stays handed.
        ++_run;
        if (_currentCar != nullptr) _currentCar->In();
        _lineRunning = false;
        _mineCarIndex = -1;
        SendCar(true);
    }
}

void PassageResourceRecievePier_9::OnTimeScaleFactorUpdate(float factor) {
    PassageResourceRecievePointBoat::OnTimeScaleFactorUpdate(factor);
    for (MineCar* car : _activeCars) car->OnTimeScaleChanged(_currentTimeScale);
}

void PassageResourceRecievePier_9::StartExchange() {
    if (_currentEvolveLevel < 0) ChooseCars(LighthouseStage());
    _isBusy = true;
    SendCar(true);
}

void PassageResourceRecievePier_9::SendCar(bool next) {
    if (_activeCars.empty() || _assemblyLines.empty() || _assemblyLines.front() == nullptr) {
        _isBusy = false;
        CompleteWithoutProps("mine car or belt");
        return;
    }
    if (next) _mineCarIndex = (_mineCarIndex + 1) % static_cast<int>(_activeCars.size());
    _currentCar = _activeCars[_mineCarIndex];
    _currentCar->OnTimeScaleChanged(_currentTimeScale);
    platform::Ref<PassageResourceRecievePier_9> self(this);
    const int run = _run;
    _currentCar->Out(_exchange.Remaining(), [self, run] {
        auto* p = self.Get();
        if (p != nullptr && p->_run == run) p->OnCarOut();
    });
}

void PassageResourceRecievePier_9::OnCarOut() {
    // Started next frame, as a frame deadline rather than a delayed call.
    _lineRunning = true;
}

void PassageResourceRecievePier_9::Step(float, float) {
    if (!_lineRunning || !_exchange.Active()) return;
    _lineRunning = false;
    AssemblyLine* line = _assemblyLines.front();
    const int rest = _exchange.Remaining();
    platform::Ref<PassageResourceRecievePier_9> self(this);
    const int run = _run;
    line->Recieve(
        rest, DURATION / static_cast<float>(std::max(rest, 1)),
        [self, run] {
            auto* p = self.Get();
            if (p != nullptr && p->_run == run) p->OnItem();
        },
        [self, run] {
            auto* p = self.Get();
            if (p != nullptr && p->_run == run) p->OnLineDone();
        });
}

void PassageResourceRecievePier_9::OnItem() {
    if (_currentCar != nullptr) _currentCar->OnItemRecieved();
    _exchange.HandOne();
}

void PassageResourceRecievePier_9::OnLineDone() {
    if (_currentCar != nullptr) _currentCar->In();
    _isBusy = false;
    _exchange.Complete();
}
