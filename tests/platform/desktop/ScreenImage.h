// Reading rendered frames in tests: RGBA pictures (rows top first), HSV colour ranges with
// tolerances, and the share of a rectangle's pixels in a range. No pixel goldens anywhere.
#pragma once

#include "platform/display.h"
#include "platform/math.h"
#include "platform/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace screentest {

using platform::Rect;

struct Hsv {
    float h = 0.0f, s = 0.0f, v = 0.0f; // degrees, 0..1, 0..1
};

inline Hsv ToHsv(const unsigned char* p) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0.0f ? d / mx : 0.0f;
    if (d > 0.0f) {
        if (mx == r)
            out.h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
        else if (mx == g)
            out.h = 60.0f * ((b - r) / d + 2.0f);
        else
            out.h = 60.0f * ((r - g) / d + 4.0f);
    }
    return out;
}

inline Hsv ToHsv(platform::Color c) {
    const unsigned char p[3] = {static_cast<unsigned char>(std::lround(c.r * 255.0f)),
                                static_cast<unsigned char>(std::lround(c.g * 255.0f)),
                                static_cast<unsigned char>(std::lround(c.b * 255.0f))};
    return ToHsv(p);
}

struct HsvRange {
    const char* name;
    float hMin, hMax, sMin, vMin;
    float sMax = 1.0f, vMax = 1.0f;
    bool Contains(Hsv c) const {
        const bool hueOk =
            hMin <= hMax ? (c.h >= hMin && c.h <= hMax) : (c.h >= hMin || c.h <= hMax);
        return hueOk && c.s >= sMin && c.s <= sMax && c.v >= vMin && c.v <= vMax;
    }
};

// A palette colour with room for lighting, blending and anti-aliasing: hue within `hue` degrees
// (wrapping at 360), saturation and value within `sv`.
inline HsvRange Around(platform::Color c, float hue = 12.0f, float sv = 0.15f) {
    const Hsv h = ToHsv(c);
    const float lo = std::fmod(h.h - hue + 360.0f, 360.0f), hi = std::fmod(h.h + hue, 360.0f);
    return {"palette", lo, hi, h.s - sv, h.v - sv, h.s + sv, h.v + sv};
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // rows top first

    float ShareWhere(Rect r, const std::function<bool(const unsigned char*)>& test) const {
        int hits = 0, total = 0;
        const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        const int x1 = std::min(width, static_cast<int>(r.xMax()));
        const int y1 = std::min(height, static_cast<int>(r.yMax()));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                ++total;
                hits += test(&rgba[(static_cast<std::size_t>(y) * width + x) * 4]) ? 1 : 0;
            }
        }
        return total > 0 ? static_cast<float>(hits) / total : 0.0f;
    }
    // Share of pixels in `r` (image pixels, origin top left) inside the range.
    float Share(Rect r, const HsvRange& range) const {
        return ShareWhere(r, [&](const unsigned char* p) { return range.Contains(ToHsv(p)); });
    }
    // Share of pixels within `tolerance` (per channel, 0..255) of `c`.
    float ShareNear(Rect r, platform::Color c, int tolerance) const {
        const int want[3] = {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                             static_cast<int>(c.b * 255 + 0.5f)};
        return ShareWhere(r, [&](const unsigned char* p) {
            return std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
                   std::abs(p[2] - want[2]) <= tolerance;
        });
    }
};

// A device-pixel rectangle (origin bottom left, y up) as image pixels (origin top left) of a
// frame drawn at `image`'s size with the device screen letterboxed into it.
inline Rect DeviceToImage(Rect device, const platform::DeviceScreen& screen, const Image& image) {
    const platform::Letterbox box = platform::Letterbox::Fit(image.width, image.height, screen);
    const float s = box.scale;
    const float x = box.viewport.x + device.x * s;
    const float top = static_cast<float>(image.height) - (box.viewport.y + device.yMax() * s);
    return {x, top, device.width * s, device.height * s};
}

// The middle of a rectangle: `keep` of its width and height around its centre.
inline Rect Inner(Rect r, float keep) {
    const float w = r.width * keep, h = r.height * keep;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

} // namespace screentest
