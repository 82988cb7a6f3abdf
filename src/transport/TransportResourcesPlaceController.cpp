// Piece visibility for a goods body's load.
#include "transport/TransportResourcesPlaceController.h"

#include "platform/object.h"

#include <algorithm>

// Keeps the number of items on board and turns it into a number of visible cargo pieces. Each item
// loaded or unloaded changes the count, scales it to the load's target and switches only the
// pieces whose state differs. A swap carries the count over from the old body, and the target too
// if that body also held goods.
void TransportResourcesPlaceController::Initialize(int capacity) {
    (void)capacity;
    UpdateCount(_currentCount);
}

void TransportResourcesPlaceController::Swap(ITransportPlaceController& old) {
    _currentCount = old.CurrentCount();
    if (auto* cargo = dynamic_cast<TransportResourcesPlaceController*>(&old)) {
        _targetCount = cargo->_targetCount;
    }
    UpdateCount(_currentCount);
}

// With 4 pieces and a target of 10, 3 items show 4 × 3 / 10 = 1 piece and 10 items show all 4. The
// division never meets zero, since a target above the piece count is at least 1.
int TransportResourcesPlaceController::ShownFor(int count) const {
    const int pieces = static_cast<int>(_resources.size());
    if (pieces < _targetCount) {
        // Widened so a large load times many pieces cannot overflow.
        return static_cast<int>(static_cast<long long>(pieces) * count / _targetCount);
    }
    return count;
}

void TransportResourcesPlaceController::Recieve() {
    ++_currentCount;
    UpdateCount(ShownFor(_currentCount));
}

void TransportResourcesPlaceController::Release() {
    if (_currentCount > 0) --_currentCount;
    UpdateCount(ShownFor(_currentCount));
}

void TransportResourcesPlaceController::UpdateCount(int shown) {
    const int pieces = static_cast<int>(_resources.size());
    _shownCount = std::clamp(shown, 0, pieces);
    for (int i = 0; i < pieces; ++i) {
        platform::GameObject* piece = _resources[static_cast<std::size_t>(i)];
        if (piece == nullptr) continue;
        const bool show = i < _shownCount;
        if (piece->activeSelf() != show) piece->SetActive(show);
    }
}
