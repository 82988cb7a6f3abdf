// Reading the drawn frame back from GL and writing it out as a PNG: the screenshot path of every
// backend that draws with the GLES 3 renderer (the desktop window and the browser canvas).
#pragma once

#include "platform/result.h"

#include <string>
#include <vector>

namespace platform::desktop {

// The bound framebuffer's `width` × `height` pixels as RGBA rows, top row first.
Result ReadFramePixels(int width, int height, std::vector<unsigned char>& rgba);

// `rgba` (top row first) as an RGB PNG at `path`.
Result WriteRgbaAsPng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                      int height);

} // namespace platform::desktop
