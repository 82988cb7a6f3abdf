// The windowed backends' extra surface: a frame read back as a PNG and the last frame's draw
// count, plus the factory through which the game run finds the desktop backend without linking
// SDL or GL itself (the binary installs it; tests and tools that link no desktop code see none).
#pragma once

#include "platform/backend.h"
#include "platform/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowOptions {
    int width = 540;
    int height = 960;
    // No visible window: SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
    bool offscreen = false;
    // Frames last exactly 1/targetFrameRate (screenshots, benchmarks), as headless ones do.
    bool fixedStep = false;
    bool vsync = true;
    // Multisample anti-aliasing samples to ask for; without them offered, none.
    int msaaSamples = 4;
};

// Counts over a run of drawn frames, logged as one line when the backend shuts down.
struct RenderStatistics {
    std::int64_t frames = 0;
    // Frames that laid the kept still scene down instead of drawing the opaque statics.
    std::int64_t kept = 0;
    // Frames that drew the statics aside into a new copy.
    std::int64_t captures = 0;
    std::int64_t drawCalls = 0;
    // The still scene was turned off for the run (the log says why).
    bool keptOff = false;
};

// "frame statistics: 300 frames, 295 kept, 1 capture, 14.2 draw calls a frame".
std::string FrameStatisticsLine(const RenderStatistics& statistics);

class RenderBackend : public Backend {
public:
    // Draws the current frame into the back buffer without presenting it.
    virtual void DrawFrame() = 0;
    // Reads the back buffer of the last drawn frame, flips rows and writes an RGB PNG.
    virtual Result WriteScreenshot(const std::string& path) = 0;
    // RGBA rows top first, of the last drawn frame.
    virtual Result ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) = 0;
    virtual int LastDrawCalls() const = 0;
    // Waits until the GPU has finished every command so far (benchmarks time whole frames).
    virtual void Finish() = 0;
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    // GL_RENDERER and GL_VERSION of the context.
    virtual std::string RendererName() const = 0;
    // Samples per pixel of the context actually made (0 without anti-aliasing).
    virtual int MsaaSamples() const { return 0; }
    virtual RenderStatistics Statistics() const { return {}; }
};

// Null (with SDL's error text in `error`) when no window or GL context can be made.
using DesktopBackendFactory =
    std::function<std::unique_ptr<RenderBackend>(const WindowOptions&, std::string& error)>;

void SetDesktopBackendFactory(DesktopBackendFactory factory);
// Empty when the binary has no desktop backend.
const DesktopBackendFactory& GetDesktopBackendFactory();

} // namespace platform
