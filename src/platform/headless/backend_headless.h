// The backend without a window: fixed frame times, no drawing, and events that tests inject.
#pragma once

#include "platform/backend.h"

#include <cstdint>
#include <memory>

namespace platform {

class HeadlessBackend : public Backend {
public:
    void PollEvents(BackendEventQueue& queue) override;
    // 1 / targetFrameRate, or 1/60 when the target is not positive.
    double FrameDelta(int targetFrameRate) override;
    void Render() override { ++_renderCount; }
    void Shutdown() override { _shutDown = true; }
    bool IsHeadless() const override { return true; }

    // Delivered at the next frame's event step, in injection order.
    void InjectQuit();
    void InjectFocus(bool focused);
    void InjectPointer(const PointerEvent& e);

    std::int64_t RenderCount() const { return _renderCount; }
    bool IsShutDown() const { return _shutDown; }

private:
    BackendEventQueue _pending;
    std::int64_t _renderCount = 0;
    bool _shutDown = false;
};

std::unique_ptr<Backend> CreateHeadlessBackend();

} // namespace platform
