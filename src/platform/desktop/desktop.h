// Entry point of the SDL2 + OpenGL ES desktop layer: the binary calls InstallDesktopBackend()
// so the game run can open a window (or an offscreen context for screenshots).
#pragma once

#include "platform/render_backend.h"

namespace platform::desktop {

void InstallDesktopBackend();

// Opens the window and GL context now; null with SDL's error text when that fails.
std::unique_ptr<RenderBackend> CreateSdlBackend(const WindowOptions& options, std::string& error);

} // namespace platform::desktop
