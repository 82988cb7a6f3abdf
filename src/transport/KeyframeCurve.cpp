// Evaluation and content reading of keyframe curves.
#include "transport/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

// Keeps time-value keys in ascending order and interpolates linearly between the two around the
// requested time. The binary search in Evaluate relies on the sort done here, and both content
// forms are built through this constructor, so authored keys may come in any order. Readers assign
// the finished curve to their output as the last step.
KeyframeCurve::KeyframeCurve(std::vector<std::pair<float, float>> keys, WrapMode wrap)
    : _keys(std::move(keys)), _wrap(wrap) {
    // A stable sort keeps keys with equal times in authored order, so two of them form a jump.
    // With [0, 0], [1, 0], [1, 5], [2, 5] the value is 0 just before 1 and 5 at 1.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

KeyframeCurve KeyframeCurve::Linear(float from, float to) {
    return KeyframeCurve({{0.0f, from}, {1.0f, to}});
}

float KeyframeCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1 || !std::isfinite(t)) return _keys.front().second;
    const float first = _keys.front().first;
    const float last = _keys.back().first;
    if (_wrap == WrapMode::Loop && last > first) {
        // With keys from 0 to 4, a time of -1 becomes 3, and 4 itself wraps to 0, so the last
        // key's value is not returned at its own time.
        const float span = last - first;
        float shifted = std::fmod(t - first, span);
        if (shifted < 0.0f) shifted += span;
        t = first + shifted;
    }
    if (t <= first) return _keys.front().second;
    if (t >= last) return _keys.back().second;
    // Here t lies strictly between the first and last times, so a later key exists and has one
    // before it.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), t,
                               [](float value, const auto& key) { return value < key.first; });
    const auto& hi = *it;
    const auto& lo = *(it - 1);
    const float width = hi.first - lo.first;
    if (width <= 0.0f) return hi.second;
    const float s = (t - lo.first) / width;
    return lo.second + (hi.second - lo.second) * s;
}

namespace {
std::vector<std::pair<float, float>> ReadKeys(const platform::ContentReader& r) {
    r.ExpectArray();
    std::vector<std::pair<float, float>> keys;
    keys.reserve(r.Size());
    for (std::size_t i = 0; i < r.Size(); ++i) {
        platform::ContentReader key = r.Element(i);
        key.ExpectArray();
        if (key.Size() != 2) key.Expected("[t, v]");
        float t = 0.0f;
        float v = 0.0f;
        platform::ContentValue<float>::Read(key.Element(0), t);
        platform::ContentValue<float>::Read(key.Element(1), v);
        keys.emplace_back(t, v);
    }
    return keys;
}
} // namespace

void ReadContent(const platform::ContentReader& r, KeyframeCurve& out) {
    if (r.Json().is_array()) {
        // The bare array form has no place for a wrap mode, so it clamps.
        out = KeyframeCurve(ReadKeys(r));
        return;
    }
    r.ExpectObject();
    std::string wrap = "clamp";
    r.Optional("wrap", wrap);
    if (wrap != "clamp" && wrap != "loop") r.Child("wrap").Expected("\"clamp\" or \"loop\"");
    auto keys = ReadKeys(r.Child("keys"));
    r.Consume("keys");
    r.Done();
    out = KeyframeCurve(std::move(keys), wrap == "loop" ? KeyframeCurve::WrapMode::Loop
                                                        : KeyframeCurve::WrapMode::Clamp);
}
