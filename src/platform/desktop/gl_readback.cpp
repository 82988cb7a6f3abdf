// Frame read-back and PNG writing (see gl_readback.h).
#include "platform/desktop/gl_readback.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>

namespace platform::desktop {

// Turns the bound framebuffer into an image file in two separate steps that share a tightly packed
// RGBA buffer: the first fills and flips it, the second strips its alpha and encodes it.
Result ReadFramePixels(int width, int height, std::vector<unsigned char>& rgba) {
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        return Result::Fail(fmt::format("glReadPixels failed: GL error 0x{:X}", err));
    }
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> tmp(row);
    // Swaps rows in pairs from the outside in; with height 5, rows 0 and 1 trade with 4 and 3, and
    // row 2 stays put.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = rgba.data() + row * y;
        unsigned char* b = rgba.data() + row * (height - 1 - y);
        std::copy_n(a, row, tmp.data());
        std::copy_n(b, row, a);
        std::copy_n(tmp.data(), row, b);
    }
    return Result::Ok();
}

// The buffer must hold at least width * height * 4 bytes, as its size is not checked.
Result WriteRgbaAsPng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                      int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    // Pixel 2 moves from bytes 8-10 to 6-8; its alpha, byte 11, is dropped, so the PNG is always
    // opaque.
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        return Result::Fail(fmt::format("cannot write PNG '{}'", path));
    }
    return Result::Ok();
}

} // namespace platform::desktop
