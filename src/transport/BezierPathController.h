// The pool of bezier paths a passage's path vehicles draw from: each leg a vehicle hands its
// path back and takes a random free one, so vehicles seldom share a lane.
#pragma once

#include "platform/component.h"

#include <map>
#include <vector>

class BezierPathComponent;
class ITransport;

class BezierPathController : public platform::Component {
public:
    // The vehicle's path back to the free list, then a random free one (maybe the same). Null
    // when the pool is empty: more vehicles than paths is a content fault.
    BezierPathComponent* GetAvailablePath(const ITransport* transport);
    const std::vector<BezierPathComponent*>& Pathes() const { return _pathes; }
    const std::vector<BezierPathComponent*>& AvailablePathes() const { return _availablePathes; }

    void OnEnable() override;

private:
    std::vector<BezierPathComponent*> _pathes;
    std::vector<BezierPathComponent*> _availablePathes;
    std::map<const ITransport*, BezierPathComponent*> _pathByTransport;
};
