// A piecewise-linear curve over authored keys [[t, v], ...], clamped or looped outside its
// keys. Vehicles and crowds use it for speed-ups, easing and layout; evaluation never allocates.
#pragma once

#include "platform/content_json.h"

#include <utility>
#include <vector>

class KeyframeCurve {
public:
    enum class WrapMode { Clamp, Loop };

    KeyframeCurve() = default;
    KeyframeCurve(std::vector<std::pair<float, float>> keys, WrapMode wrap = WrapMode::Clamp);

    // A straight line from (0, from) to (1, to).
    static KeyframeCurve Linear(float from, float to);

    // No keys: 0. One key: its value. Keys are kept sorted by time.
    float Evaluate(float t) const;

    const std::vector<std::pair<float, float>>& Keys() const { return _keys; }
    WrapMode Wrap() const { return _wrap; }

private:
    std::vector<std::pair<float, float>> _keys;
    WrapMode _wrap = WrapMode::Clamp;
};

// [[t, v], ...] (clamped) or {"keys": [[t, v], ...], "wrap": "clamp" | "loop"}.
void ReadContent(const platform::ContentReader& r, KeyframeCurve& out);
