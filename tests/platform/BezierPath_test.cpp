// Bezier paths: point counts, arc length against a fine reference on authored paths, the two
// end rules at and beyond the ends, headings, and content faults that name their field.
#include "platform/bezier_path.h"

#include "platform/content_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

using platform::BezierPath;
using platform::EndRule;
using platform::Vector3;

namespace {

// A closed ring of four quarter arcs of radius r (the usual 0.5523 handles).
std::vector<Vector3> Ring(float r) {
    const float k = 0.5522848f * r;
    // Each arc gives its anchor and two handles, so four arcs need twelve points. The first anchor
    // is not repeated at the end; closing the path joins the last arc to it.
    return {{r, 0, 0},  {r, 0, k},   {k, 0, r},   {0, 0, r},  {-k, 0, r}, {-r, 0, k},
            {-r, 0, 0}, {-r, 0, -k}, {-k, 0, -r}, {0, 0, -r}, {k, 0, -r}, {r, 0, -k}};
}

// Length and the point at a distance by 4,096 even steps of t per segment, for comparison.
struct Reference {
    // Runs in parallel with distance: entry i of that list is the length travelled up to point i.
    std::vector<Vector3> points;
    std::vector<float> distance;
    explicit Reference(const BezierPath& path) {
        const int n = 4096;
        float d = 0.0f;
        for (std::size_t s = 0; s < path.SegmentCount(); ++s) {
            // A later segment begins where the one before it ended, so its first sample is skipped
            // and no point is stored twice.
            for (int i = (s == 0 ? 0 : 1); i <= n; ++i) {
                const Vector3 p = path.Evaluate(s, static_cast<float>(i) / n);
                // The very first sample has nothing before it and keeps distance 0.
                if (!points.empty()) d += glm::length(p - points.back());
                points.push_back(p);
                distance.push_back(d);
            }
        }
    }
    float Length() const { return distance.back(); }
    // Returns the first sample at or beyond d without interpolating, which is close enough with
    // 4,096 steps per segment. A path whose own length comes out slightly above the reference can
    // ask for more than the last distance, so the index is held to the last sample.
    Vector3 At(float d) const {
        auto it = std::lower_bound(distance.begin(), distance.end(), d);
        const std::size_t i = std::min<std::size_t>(it - distance.begin(), points.size() - 1);
        return points[i];
    }
};

// Compares the straight-line distance between the points, so the tolerance is a radius and not a
// limit for each axis.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

void CheckAgainstReference(const BezierPath& path, const std::string& label) {
    SCOPED_TRACE(label);
    const Reference ref(path);
    const float L = path.Length();
    // Length may be off by a thousandth of the reference, and below each point may be off by a
    // thousandth of the path's length, so long and short paths are judged alike.
    EXPECT_NEAR(L, ref.Length(), 0.001f * ref.Length());
    // 201 samples, with both ends included.
    for (int i = 0; i <= 200; ++i) {
        const float d = L * static_cast<float>(i) / 200.0f;
        ExpectNear(path.PointAtDistance(d, EndRule::Stop), ref.At(d), 0.001f * L);
    }
}

} // namespace

TEST(BezierPath, PointCountsOpenAndClosed) {
    BezierPath p;
    const std::vector<Vector3> four = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // An open path needs one anchor plus three points per segment, so four points make one
    // segment. A closed path needs a multiple of three, which is why the same four points are
    // refused below and three are accepted.
    EXPECT_TRUE(p.Build(four, false).ok());
    EXPECT_EQ(p.SegmentCount(), 1u);
    // The points lie evenly on a straight line, so the arc length is simply the distance from 0 to
    // 3.
    EXPECT_NEAR(p.Length(), 3.0f, 1e-4f);
    EXPECT_FALSE(p.Build(four, true).ok()) << "4 points cannot close";
    EXPECT_TRUE(p.IsEmpty()) << "a refused build leaves nothing behind";
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    EXPECT_TRUE(p.Build(three, true).ok());
    EXPECT_EQ(p.SegmentCount(), 1u);
    // The count is right for an open path, but all the points coincide, so there is no distance to
    // measure along it.
    const std::vector<Vector3> flat = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(p.Build(flat, false).ok()) << "no length";
    const std::vector<Vector3> nan = {{0, 0, 0}, {NAN, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_FALSE(p.Build(nan, false).ok());
}

TEST(BezierPath, ArcLengthMatchesAFineReference) {
    BezierPath ring;
    ASSERT_TRUE(ring.Build(Ring(10.0f), true).ok());
    // The circumference of a circle of radius 10, about 62.83. The arcs only approximate a circle,
    // so a small difference is allowed.
    EXPECT_NEAR(ring.Length(), 2.0f * 3.14159265f * 10.0f, 0.01f);
    CheckAgainstReference(ring, "ring");
    // A tight S with uneven handles: parameter speed varies a lot along it.
    BezierPath s;
    // Seven points form two open segments that share the anchor {6, 0, 6}.
    ASSERT_TRUE(
        s.Build(
             std::vector<Vector3>{
                 {0, 0, 0}, {8, 0, 0}, {0, 2, 6}, {6, 0, 6}, {12, -2, 6}, {6, 0, 14}, {14, 0, 14}},
             false)
            .ok());
    CheckAgainstReference(s, "s-curve");
}

TEST(BezierPath, EveryAuthoredPathMatchesAFineReference) {
    // Passage templates carry their paths under "paths" (id -> path).
    const std::filesystem::path dir =
        std::filesystem::path(QUAVELO_SOURCE_CONTENT_DIR) / "scenes" / "passages";
    // Counts the paths seen, so a folder that holds none fails the test instead of passing with
    // nothing checked.
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in);
        if (!json.contains("paths")) continue;
        for (auto it = json["paths"].begin(); it != json["paths"].end(); ++it) {
            BezierPath path;
            // Authored paths go through the content reader, so one that is malformed throws here
            // and fails the test. The path's id is passed along for the error text.
            platform::ReadContent(
                platform::ContentReader(it.value(), entry.path().string(), it.key()), path);
            CheckAgainstReference(path, entry.path().filename().string() + ":" + it.key());
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no authored path found";
}

TEST(BezierPath, LoopWrapsAndStopClampsAtAndBeyondTheEnds) {
    BezierPath ring;
    ASSERT_TRUE(ring.Build(Ring(5.0f), true).ok());
    const float L = ring.Length();
    const Vector3 start = ring.PointAtDistance(0.0f, EndRule::Stop);
    const Vector3 quarter = ring.PointAtDistance(L * 0.25f, EndRule::Stop);
    struct Case {
        float d;
        EndRule rule;
        Vector3 expected;
    };
    // Loop removes whole lengths: -0.75 L gains one L and 2.25 L loses two, and both land on 0.25
    // L. Stop holds a negative distance at the start.
    const Case cases[] = {
        {-L, EndRule::Loop, start},
        {0.0f, EndRule::Loop, start},
        {L, EndRule::Loop, start},
        {2.0f * L, EndRule::Loop, start},
        {-0.75f * L, EndRule::Loop, quarter},
        {2.25f * L, EndRule::Loop, quarter},
        {-L, EndRule::Stop, start},
        {0.0f, EndRule::Stop, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        ExpectNear(ring.PointAtDistance(c.d, c.rule), c.expected, 1e-3f);
    }
    // On a closed ring the start and the end are the same point, so an open line is needed to tell
    // clamping at the far end from clamping at the start.
    BezierPath line;
    ASSERT_TRUE(
        line.Build(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, false).ok());
    for (float d : {-3.0f, 0.0f})
        ExpectNear(line.PointAtDistance(d, EndRule::Stop), {0, 0, 0}, 1e-4f);
    for (float d : {3.0f, 6.0f})
        ExpectNear(line.PointAtDistance(d, EndRule::Stop), {0, 0, 3}, 1e-4f);
    // The line is 3 long, so a distance of 4 wraps to 1 even though the path is open.
    ExpectNear(line.PointAtDistance(4.0f, EndRule::Loop), {0, 0, 1}, 1e-3f);
    // A distance that is not a number is treated as the start, so no invalid position comes out.
    ExpectNear(line.PointAtDistance(NAN, EndRule::Stop), {0, 0, 0}, 1e-4f);
}

TEST(BezierPath, RotationFacesAlongTheTangentWithUpKept) {
    BezierPath ring;
    ASSERT_TRUE(ring.Build(Ring(5.0f), true).ok());
    const float L = ring.Length();
    for (int i = 0; i < 8; ++i) {
        const float d = L * static_cast<float>(i) / 8.0f;
        const platform::Quaternion q = ring.RotationAtDistance(d, EndRule::Loop);
        // The rotation is taken to turn +Z into the direction of travel.
        const Vector3 forward = q * Vector3(0, 0, 1);
        // Estimates the tangent from two points 0.02 apart around d. Loop is needed for the first
        // sample, where d - 0.01 is negative and must wrap to the end of the ring.
        const Vector3 ahead = ring.PointAtDistance(d + 0.01f, EndRule::Loop) -
                              ring.PointAtDistance(d - 0.01f, EndRule::Loop);
        // A dot product of 0.999 between unit vectors allows an error of about 2.6 degrees.
        EXPECT_GT(glm::dot(forward, glm::normalize(ahead)), 0.999f) << d;
        // The ring lies flat, so facing along it should turn the object about the vertical axis
        // without tilting it.
        EXPECT_GT((q * Vector3(0, 1, 0)).y, 0.999f);
    }
}

TEST(BezierPath, ContentFaultsNameTheirField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The faults in turn: four points cannot close, two are too few for an open path, one point
    // has only two numbers, and "loop" is not a key the reader knows. The last document also has
    // no points, yet its message must still name the key.
    const Case cases[] = {
        {R"({"closed": true, "points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]]})", "closed path"},
        {R"({"points": [[0,0,0],[1,0,0]]})", "open path"},
        {R"({"points": [[0,0,0],[1,0],[2,0,0],[3,0,0]]})", "[x, y, z]"},
        {R"({"points": [], "loop": 1})", "loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        BezierPath path;
        try {
            platform::ReadContent(
                platform::ContentReader(nlohmann::json::parse(c.json), "f.json", "paths.a"), path);
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("f.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}
