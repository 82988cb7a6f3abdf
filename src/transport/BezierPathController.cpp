// Handing out pool paths.
#include "transport/BezierPathController.h"

#include "platform/object.h"
#include "platform/random.h"
#include "transport/BezierPathComponent.h"

// Lends paths to vehicles at random. Enabling collects the child paths, marks them all free and
// forgets earlier holders.
void BezierPathController::OnEnable() {
    _pathes = gameObject().GetComponentsInChildren<BezierPathComponent>(true);
    _availablePathes = _pathes;
    _pathByTransport.clear();
}

BezierPathComponent* BezierPathController::GetAvailablePath(const ITransport* transport) {
    // The held path goes back before the draw, so a vehicle that holds one never gets null, even
    // when all others are taken.
    auto held = _pathByTransport.find(transport);
    if (held != _pathByTransport.end() && held->second != nullptr) {
        _availablePathes.push_back(held->second);
        held->second = nullptr;
    }
    if (_availablePathes.empty()) return nullptr;
    // Used as an index, so the upper bound must be exclusive.
    const int i = platform::Random::Range(0, static_cast<int>(_availablePathes.size()));
    BezierPathComponent* path = _availablePathes[static_cast<std::size_t>(i)];
    _availablePathes.erase(_availablePathes.begin() + i);
    _pathByTransport[transport] = path;
    return path;
}
