// Arc-length table and lookups of cubic bezier paths.
#include "platform/bezier_path.h"

#include "platform/content_json.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace platform {

// Makes cubic bezier paths that are walked by distance along the curve rather than by raw
// parameter. Build checks the points and fills _table with the running arc length, measured
// through Derivative. Point and tangent queries pass their distance through Wrap, which brings it
// into range, and Locate, which turns it into a segment and t for Evaluate or Derivative; the
// rotation is derived from the tangent. A failed Build leaves _segments at 0, and queries then
// return fixed fallbacks. ReadContent feeds Build from JSON content.
Result BezierPath::Build(std::span<const Vector3> points, bool closed) {
    _points.clear();
    _table.clear();
    _segments = 0;
    _length = 0.0f;
    _closed = closed;
    const std::size_t n = points.size();
    if (closed ? (n < 3 || n % 3 != 0) : (n < 4 || n % 3 != 1)) {
        return Result::Fail(fmt::format("{} points: a {} path needs {}", n,
                                        closed ? "closed" : "open",
                                        closed ? "3k points (k >= 1)" : "3k+1 points (k >= 1)"));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return Result::Fail(fmt::format("point {} is not finite", i));
    }
    _points.assign(points.begin(), points.end());
    // Neighbouring segments share an anchor, so each adds three points: 7 open points make (7 - 1)
    // / 3 = 2 segments, and 6 closed points also make 2.
    _segments = closed ? n / 3 : (n - 1) / 3;
    _table.resize(_segments * SAMPLES_PER_SEGMENT + 1);
    _table[0] = 0.0f;
    // Summed in double so that many small steps don't pile up float rounding; only the stored
    // entries are narrowed.
    double total = 0.0;
    for (std::size_t s = 0; s < _segments; ++s) {
        for (int j = 1; j <= SAMPLES_PER_SEGMENT; ++j) {
            // Simpson over the sample interval: far closer to the true arc than the chord.
            const float t0 = static_cast<float>(j - 1) / SAMPLES_PER_SEGMENT;
            const float t1 = static_cast<float>(j) / SAMPLES_PER_SEGMENT;
            const float tm = 0.5f * (t0 + t1);
            const double speed =
                (glm::length(Derivative(s, t0)) + 4.0 * glm::length(Derivative(s, tm)) +
                 glm::length(Derivative(s, t1))) /
                6.0;
            total += speed * (t1 - t0);
            _table[s * SAMPLES_PER_SEGMENT + static_cast<std::size_t>(j)] =
                static_cast<float>(total);
        }
    }
    _length = static_cast<float>(total);
    // Written as a negated test so that a NaN length fails too. Wrap divides by the length, so a
    // path without one must not stay usable.
    if (!(_length > 0.0f)) {
        _points.clear();
        _table.clear();
        _segments = 0;
        _length = 0.0f;
        return Result::Fail("the path has no length");
    }
    return Result::Ok();
}

const Vector3& BezierPath::Control(std::size_t segment, int k) const {
    const std::size_t i = segment * 3 + static_cast<std::size_t>(k);
    // Index wrap closes the loop: with 6 points, the end of segment 1 is index 6, which becomes
    // point 0. In an open path the last segment ends exactly on the last point.
    return _points[i < _points.size() ? i : 0];
}

Vector3 BezierPath::Evaluate(std::size_t segment, float t) const {
    const Vector3& p0 = Control(segment, 0);
    const Vector3& c0 = Control(segment, 1);
    const Vector3& c1 = Control(segment, 2);
    const Vector3& p1 = Control(segment, 3);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * c0 + 3.0f * u * t * t * c1 + t * t * t * p1;
}

// The derivative is by t, not by distance, so its length is the speed that Build and Locate
// integrate.
Vector3 BezierPath::Derivative(std::size_t segment, float t) const {
    const Vector3& p0 = Control(segment, 0);
    const Vector3& c0 = Control(segment, 1);
    const Vector3& c1 = Control(segment, 2);
    const Vector3& p1 = Control(segment, 3);
    const float u = 1.0f - t;
    return 3.0f * u * u * (c0 - p0) + 6.0f * u * t * (c1 - c0) + 3.0f * t * t * (p1 - c1);
}

// Every rule but Stop wraps around, whether or not the path is closed: on a length of 10, 23
// becomes 3 and -3 becomes 7. The length must be above 0, which callers ensure by testing
// _segments first.
float BezierPath::Wrap(float distance, EndRule rule) const {
    if (!std::isfinite(distance)) distance = 0.0f;
    if (rule == EndRule::Stop) return std::clamp(distance, 0.0f, _length);
    float d = std::fmod(distance, _length);
    if (d < 0.0f) d += _length;
    // fmod of a value just below a multiple can round up to L itself.
    return d >= _length ? 0.0f : d;
}

void BezierPath::Locate(float distance, std::size_t& segment, float& t) const {
    // First table entry above the distance; the sample interval before it holds the point.
    const auto begin = _table.begin();
    // Starting at the second entry keeps i at 1 or more, so the entry before it exists.
    auto it = std::upper_bound(begin + 1, _table.end(), distance);
    // No entry lies above the full length, which Stop can return, so this is the end of the path.
    if (it == _table.end()) {
        segment = _segments - 1;
        t = 1.0f;
        return;
    }
    const std::size_t i = static_cast<std::size_t>(it - begin); // >= 1
    const float a = _table[i - 1];
    const float b = _table[i];
    // With a = 2, b = 4 and distance 2.5, the share is 0.25 of the sample interval.
    const float share = b > a ? (distance - a) / (b - a) : 0.0f;
    segment = (i - 1) / SAMPLES_PER_SEGMENT;
    const std::size_t j = (i - 1) % SAMPLES_PER_SEGMENT;
    const float h = 1.0f / SAMPLES_PER_SEGMENT;
    const float t0 = static_cast<float>(j) * h;
    t = t0 + share * h;
    // One Newton step on the arc length from the sample: where the parameter speed changes
    // within an interval, the straight share alone is off by a visible amount.
    const float tm = 0.5f * (t0 + t);
    const float arc =
        (glm::length(Derivative(segment, t0)) + 4.0f * glm::length(Derivative(segment, tm)) +
         glm::length(Derivative(segment, t))) /
        6.0f * (t - t0);
    const float speed = glm::length(Derivative(segment, t));
    // If the arc to t measures 0.6 where 0.5 was wanted, t moves back by 0.1 / speed. The clamp
    // holds it inside its sample, and a near-zero speed skips the division.
    if (speed > 1e-6f) t = std::clamp(t - (arc - (distance - a)) / speed, t0, t0 + h);
}

Vector3 BezierPath::PointAtDistance(float distance, EndRule rule) const {
    if (_segments == 0) return Vector3(0.0f);
    std::size_t segment = 0;
    float t = 0.0f;
    Locate(Wrap(distance, rule), segment, t);
    return Evaluate(segment, t);
}

Vector3 BezierPath::TangentAtDistance(float distance, EndRule rule) const {
    if (_segments == 0) return Vector3(0.0f, 0.0f, 1.0f);
    std::size_t segment = 0;
    float t = 0.0f;
    Locate(Wrap(distance, rule), segment, t);
    Vector3 d = Derivative(segment, t);
    // The limit is on the squared length, so it stands for a derivative shorter than 1e-6.
    if (glm::dot(d, d) < 1e-12f) {
        // A control point on its anchor: look a little along the curve instead.
        d = Evaluate(segment, std::min(1.0f, t + 0.01f)) -
            Evaluate(segment, std::max(0.0f, t - 0.01f));
    }
    const float len = glm::length(d);
    return len > 0.0f ? d / len : Vector3(0.0f, 0.0f, 1.0f);
}

Quaternion BezierPath::RotationAtDistance(float distance, EndRule rule) const {
    const Vector3 forward = TangentAtDistance(distance, rule);
    // Straight up or down has no yaw of its own: keep the heading of +Z.
    if (std::fabs(forward.y) > 0.9999f) {
        // A negative turn about +X lifts +Z towards +Y, hence the opposite signs. The look-at
        // below would break down here, since its up vector is parallel to forward.
        const float pitch = forward.y > 0.0f ? -1.5707964f : 1.5707964f;
        return glm::angleAxis(pitch, Vector3(1.0f, 0.0f, 0.0f));
    }
    return glm::quatLookAtLH(forward, Vector3(0.0f, 1.0f, 0.0f));
}

BezierPath BezierPath::Translated(Vector3 offset) const {
    BezierPath copy = *this;
    // Moving all points alike changes no distance between them, so the copied table and length
    // still hold without a new Build.
    for (Vector3& p : copy._points) p += offset;
    return copy;
}

void ReadContent(const ContentReader& r, BezierPath& out) {
    r.ExpectObject();
    bool closed = false;
    r.Optional("closed", closed);
    const ContentReader list = r.Child("points");
    list.ExpectArray();
    std::vector<Vector3> points;
    points.reserve(list.Size());
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const ContentReader e = list.Element(i);
        e.ExpectArray();
        if (e.Size() != 3) e.Expected("[x, y, z]");
        Vector3 v;
        for (std::size_t k = 0; k < 3; ++k) ContentValue<float>::Read(e.Element(k), v[k]);
        points.push_back(v);
    }
    r.Consume("points");
    r.Done();
    // Build holds the rules on point count, finite values and length; its error is reported on the
    // points list.
    const Result built = out.Build(points, closed);
    if (!built) list.Fail(built.error());
}

} // namespace platform
