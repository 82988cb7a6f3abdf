// The cargo pieces of a goods body: counts the items on board and shows as many pieces as the
// load needs, scaled down when the body has fewer pieces than the load being taken.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

#include <vector>

namespace platform {
class GameObject;
}

class TransportResourcesPlaceController : public platform::Component,
                                          public ITransportPlaceController {
public:
    void Initialize(int capacity) override;
    int CurrentCount() const override { return _currentCount; }
    void Swap(ITransportPlaceController& old) override;

    // One item more / one item less on board.
    void Recieve();
    void Release();
    // The size of the load about to be taken; the pieces scale to it.
    void PrepareToRecieve(int count) { _targetCount = count; }
    // Shows the first `shown` pieces and hides the rest.
    void UpdateCount(int shown);
    // Pieces shown for `count` items under the current target.
    int ShownFor(int count) const;
    int ShownCount() const { return _shownCount; }
    int TargetCount() const { return _targetCount; }

    void OnEnable() override { UpdateCount(_currentCount); }

    std::vector<platform::GameObject*> _resources;

private:
    int _currentCount = 0;
    int _targetCount = 0;
    int _shownCount = 0;
};
