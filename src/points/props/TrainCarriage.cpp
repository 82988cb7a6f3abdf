// A carriage's load display.
#include "points/props/TrainCarriage.h"

#include "platform/object.h"
#include "platform/transform.h"

#include <algorithm>

// Counts the load down from the number of load objects and shows the first remaining ones, so
// items vanish from the end of the list.
void TrainCarriage::Initialize() {
    _remainCount = static_cast<int>(_resourceObjects.size());
    Show();
}

void TrainCarriage::Recieve(int count) {
    // A negative count takes nothing, and taking 5 from 3 leaves 0.
    _remainCount = std::max(0, _remainCount - std::max(0, count));
    Show();
}

platform::Vector3 TrainCarriage::Center() const {
    return transform().position();
}

void TrainCarriage::Show() {
    for (std::size_t i = 0; i < _resourceObjects.size(); ++i)
        if (_resourceObjects[i] != nullptr)
            _resourceObjects[i]->SetActive(static_cast<int>(i) < _remainCount);
}
