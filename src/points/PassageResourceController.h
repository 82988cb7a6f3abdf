// The goods points of one passage scene. A goods vehicle asks it for the first receiving and
// releasing point of the type its receiver names.
#pragma once

#include "platform/component.h"
#include "points/PassageResourcePoints.h"

#include <vector>

class PassageResourceController : public platform::Component {
public:
    IPassageResourceRecievePoint* GetRecievePoint(ResourcePointType type) const {
        for (auto* p : _recieveResourcePointControllers)
            if (p != nullptr && p->GetResourcePointType() == type) return p;
        return nullptr;
    }
    IPassageResourceReleasePoint* GetReleasePoint(ResourcePointType type) const {
        for (auto* p : _releaseResourcePointControllers)
            if (p != nullptr && p->GetResourcePointType() == type) return p;
        return nullptr;
    }

    std::vector<IPassageResourceReleasePoint*> _releaseResourcePointControllers;
    std::vector<IPassageResourceRecievePoint*> _recieveResourcePointControllers;
};
