// A pier of the future town with one path per lane below it.
#pragma once

#include "platform/component.h"

#include <vector>

class BezierPathComponent;

class FutureTownPier : public platform::Component {
public:
    int Index() const { return _index; }
    // The lane's path, or null when the pier has no such lane.
    const BezierPathComponent* Lane(int lane) const;
    std::size_t LaneCount() const { return _lanes.size(); }

    void OnEnable() override;

    int _index = 0;

private:
    std::vector<BezierPathComponent*> _lanes;
};
