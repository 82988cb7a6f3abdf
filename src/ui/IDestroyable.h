// A panel with this on its object is destroyed, not kept, when it is hidden.
#pragma once

namespace Modules::UI {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Destroy() = 0;
};

} // namespace Modules::UI
