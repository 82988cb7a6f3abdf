// Cubic bezier paths in 3D, open or closed, with an arc-length table built once at load so a
// vehicle can ask for the point and heading at a distance along the path without allocating.
// Content form: {"closed": bool, "points": [p0, c0, c1, p1, c0, c1, p2, ...]}, 3k+1 points when
// open, 3k when closed (the last segment runs back to p0).
#pragma once

#include "platform/math.h"
#include "platform/result.h"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class ContentReader;

// What a distance outside [0, L] means: wrap around (closed rings) or clamp to the ends.
enum class EndRule { Loop, Stop };

class BezierPath {
public:
    static constexpr int SAMPLES_PER_SEGMENT = 16;

    BezierPath() = default;

    // Replaces the path; on a bad point count or a non-finite point the path is left empty.
    Result Build(std::span<const Vector3> points, bool closed);

    bool IsClosed() const { return _closed; }
    bool IsEmpty() const { return _segments == 0; }
    std::size_t SegmentCount() const { return _segments; }
    const std::vector<Vector3>& Points() const { return _points; }
    float Length() const { return _length; }

    Vector3 PointAtDistance(float distance, EndRule rule) const;
    // Forward (local +Z) along the tangent, up towards +Y.
    Quaternion RotationAtDistance(float distance, EndRule rule) const;
    Vector3 TangentAtDistance(float distance, EndRule rule) const;

    // The point of segment `segment` at parameter t in [0, 1].
    Vector3 Evaluate(std::size_t segment, float t) const;

    // A copy moved by `offset` (passage templates are authored around their own origin).
    BezierPath Translated(Vector3 offset) const;

private:
    float Wrap(float distance, EndRule rule) const;
    // Segment and parameter at a distance already in [0, L].
    void Locate(float distance, std::size_t& segment, float& t) const;
    Vector3 Derivative(std::size_t segment, float t) const;
    const Vector3& Control(std::size_t segment, int k) const;

    std::vector<Vector3> _points;
    // Arc length at segment s, parameter j / SAMPLES: index s * SAMPLES + j; one entry more
    // for the end of the path.
    std::vector<float> _table;
    std::size_t _segments = 0;
    float _length = 0.0f;
    bool _closed = false;
};

// {"closed": bool, "points": [[x, y, z], ...]}; faults name the file and field.
void ReadContent(const ContentReader& r, BezierPath& out);

} // namespace platform
