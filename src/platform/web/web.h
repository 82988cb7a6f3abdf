// Entry point of the browser layer: the binary calls InstallWebBackend() so a windowed run draws
// into the page's canvas with WebGL 2 and hands its frame loop to the browser.
#pragma once

#include "platform/render_backend.h"

namespace platform::web {

// Installs the canvas backend factory, the browser-driven frame loop, window.open for URLs and
// the IndexedDB mirror of the data folder. Under node (headless runs) only the factory is
// installed, so --headless runs the blocking loop as on the desktop.
void InstallWebBackend();

// The canvas and its WebGL 2 context now; null with the reason when the page has none.
std::unique_ptr<RenderBackend> CreateCanvasBackend(const WindowOptions& options,
                                                   std::string& error);

} // namespace platform::web
