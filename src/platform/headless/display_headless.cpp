// The display of headless runs and tests: no window, no GL, the drawable is the device screen
// itself, so pointer positions need no mapping.
#include "platform/display.h"

namespace platform {
namespace {

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(const DeviceScreen& device) { _device = device; }
    int drawableWidth() const override { return _device.width; }
    int drawableHeight() const override { return _device.height; }
    bool HasWindow() const override { return false; }
};

} // namespace

std::unique_ptr<Display> CreateHeadlessDisplay(const DeviceScreen& device) {
    return std::make_unique<HeadlessDisplay>(device);
}

} // namespace platform
