// Content readers for the engine's small value types, so every authored file spells a vector
// or a colour the same way: vectors as [x, y] / [x, y, z], colours as a palette name
// ("hull_red"), "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
#pragma once

#include "platform/content_json.h"
#include "platform/math.h"
#include "platform/palette.h"

#include <string>

namespace platform {

template <int N, class V>
void ReadFloats(const ContentReader& r, V& out, const char* shape) {
    r.ExpectArray();
    if (r.Size() != static_cast<std::size_t>(N)) r.Expected(shape);
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i)
        ContentValue<float>::Read(r.Element(i), out[static_cast<int>(i)]);
}

template <>
struct ContentValue<Vector3> {
    static void Read(const ContentReader& r, Vector3& out) { ReadFloats<3>(r, out, "[x, y, z]"); }
};

template <>
struct ContentValue<Vector2> {
    static void Read(const ContentReader& r, Vector2& out) { ReadFloats<2>(r, out, "[x, y]"); }
};

template <>
struct ContentValue<Color> {
    static void Read(const ContentReader& r, Color& out) {
        if (r.Json().is_string()) {
            const std::string text = r.Json().get<std::string>();
            if (text.starts_with('#')) {
                if (!Palette::ParseHex(text, out)) r.Expected("#RRGGBB[AA] colour");
                return;
            }
            if (!Palette::Has(text)) r.Fail("unknown palette colour \"" + text + "\"");
            out = Palette::Get(text);
            return;
        }
        r.ExpectArray();
        if (r.Size() != 3 && r.Size() != 4) r.Expected("[r, g, b] or [r, g, b, a]");
        float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < r.Size(); ++i) ContentValue<float>::Read(r.Element(i), v[i]);
        out = {v[0], v[1], v[2], v[3]};
    }
};

// Reads `T` from the reader as a whole (a convenience for expressions).
template <class T>
T ReadValue(const ContentReader& r) {
    T value{};
    ContentValue<T>::Read(r, value);
    return value;
}

} // namespace platform
