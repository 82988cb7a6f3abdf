// A relay on a house's notification marker: the upgrade object it stands for is announced as
// available while the marker is shown, so the house's tutorial shows its hand only then.
#pragma once

#include "platform/component.h"

#include <string>

namespace Quavelo {

// Announces that the upgrade object `_id` is available while this object is enabled.
class SendEventOnEnable : public platform::Component {
public:
    explicit SendEventOnEnable(std::string id) : _id(std::move(id)) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    const std::string& ID() const { return _id; }

private:
    std::string _id;
    bool _announced = false;
};

} // namespace Quavelo
