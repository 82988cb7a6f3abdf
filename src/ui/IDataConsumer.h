// A panel that accepts data implements this on its object; the provider is valid only during
// the call.
#pragma once

#include "ui/IDataProvider.h"

namespace Modules::UI {

class IDataConsumer {
public:
    virtual ~IDataConsumer() = default;
    virtual void SetData(const IDataProvider& dataProvider) = 0;
};

} // namespace Modules::UI
