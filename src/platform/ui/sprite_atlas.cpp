// Rasterising the sprite shapes (4×4 supersampled coverage per pixel).
#include "platform/ui/sprite_atlas.h"

#include "platform/assets.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Draws icons described as simple shapes into one RGBA page and records where each sprite lies on
// it. EnsureBuilt reads "ui/icons", gives each sprite a square cell, lets Rasterise test sample
// points against the shapes through Inside, and publishes the page to UiDrawLists. Everything
// lives in one static State, and the lookups only read it, so EnsureBuilt has to run before them.
// Shape coordinates span -1 to 1 across a cell, with y up.
struct Shape {
    std::string type;
    Vector2 center{0.0f}, min{-1.0f}, max{1.0f};
    float radius = 1.0f, thickness = 0.2f, inner = 0.7f, outer = 1.0f, tone = 1.0f;
    int teeth = 8;
    bool cut = false;
    std::vector<Vector2> points;
};

// UiDrawLists is given the address of `page`, so this object has to stay in place; Reset() assigns
// over it and does not replace it.
struct State {
    UiSpritePage page;
    std::map<std::string, SpriteInfo, std::less<>> sprites;
    std::set<std::string, std::less<>> warned;
    SpriteInfo white;
    bool built = false;
};
State& S() {
    static State s;
    return s;
}

bool Inside(const Shape& s, Vector2 p) {
    if (s.type == "rect") {
        // The radius is capped at half the shorter side. As the default is 1, a rect without
        // "radius" gets the roundest corners that fit, and the default -1 to 1 square becomes a
        // disc.
        float r = std::min(s.radius, 0.5f * std::min(s.max.x - s.min.x, s.max.y - s.min.y));
        Vector2 lo = s.min + Vector2(r), hi = s.max - Vector2(r);
        // The nearest point of the rectangle shrunk by r. Staying within r of it rounds the
        // corners and leaves the straight edges alone.
        Vector2 q = glm::clamp(p, lo, hi);
        return p.x >= s.min.x && p.x <= s.max.x && p.y >= s.min.y && p.y <= s.max.y &&
               glm::length(p - q) <= r + 1e-6f;
    }
    float d = glm::length(p - s.center);
    if (s.type == "circle") return d <= s.radius;
    if (s.type == "ring") return d <= s.radius && d >= s.radius - s.thickness;
    if (s.type == "gear") {
        // Each tooth takes an equal slice of the circle, the first half reaching `outer` and the
        // second `inner`. With 8 teeth a slice is 45 degrees, so a point at 30 degrees has phase
        // 0.67 and is tested against `inner`.
        float a = std::atan2(p.y - s.center.y, p.x - s.center.x);
        float phase =
            std::fmod(a / (2.0f * 3.14159265f) * static_cast<float>(s.teeth) + 8.0f, 1.0f);
        float r = phase < 0.5f ? s.outer : s.inner;
        return d <= r;
    }
    if (s.type == "polygon") {
        // Even-odd rule: each edge crossed by a ray towards +x flips the result. The edge from the
        // last point to the first is included, and the y test skips horizontal edges, so the
        // division is never by zero.
        bool in = false;
        for (std::size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
            const Vector2& a = s.points[i];
            const Vector2& b = s.points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    }
    return false;
}

Vector2 ReadPoint(const ContentReader& r) {
    std::vector<float> v;
    ContentValue<std::vector<float>>::Read(r, v);
    if (v.size() != 2) r.Expected("[x, y]");
    return {v[0], v[1]};
}

// Every field is accepted for every type and Inside uses just those its type needs, so "teeth" on
// a circle is read and has no effect.
Shape ReadShape(const ContentReader& r) {
    r.ExpectObject();
    Shape s;
    r.Field("type", s.type);
    if (s.type != "rect" && s.type != "circle" && s.type != "ring" && s.type != "gear" &&
        s.type != "polygon")
        r.Child("type").Expected("rect, circle, ring, gear or polygon");
    if (r.HasValue("center")) s.center = ReadPoint(r.Child("center"));
    if (r.HasValue("min")) s.min = ReadPoint(r.Child("min"));
    if (r.HasValue("max")) s.max = ReadPoint(r.Child("max"));
    r.Consume("center");
    r.Consume("min");
    r.Consume("max");
    r.Optional("radius", s.radius);
    r.Optional("thickness", s.thickness);
    r.Optional("inner", s.inner);
    r.Optional("outer", s.outer);
    r.Optional("teeth", s.teeth);
    r.Optional("tone", s.tone);
    r.Optional("cut", s.cut);
    if (r.HasValue("points")) {
        auto list = r.Child("points");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i)
            s.points.push_back(ReadPoint(list.Element(i)));
        if (s.points.size() < 3) list.Expected("at least 3 points");
    }
    r.Consume("points");
    // Reached with no points only if the key had no value, since a list of fewer than three has
    // already failed.
    if (s.type == "polygon" && s.points.empty()) r.Fail("a polygon needs \"points\"");
    r.Done();
    return s;
}

// Takes 16 samples per pixel and writes one cell, so `page` must already have its final size.
void Rasterise(UiSpritePage& page, int cellX, int cellY, int cell,
               const std::vector<Shape>& shapes) {
    constexpr int SS = 4;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            float cover = 0.0f, tone = 0.0f;
            for (int sy = 0; sy < SS; ++sy) {
                for (int sx = 0; sx < SS; ++sx) {
                    // Cell pixels to [-1, 1], y up (row 0 is the top).
                    Vector2 p{((static_cast<float>(x) + (sx + 0.5f) / SS) / cell) * 2.0f - 1.0f,
                              1.0f - ((static_cast<float>(y) + (sy + 0.5f) / SS) / cell) * 2.0f};
                    // Negative means bare. The last shape containing the sample decides, so a cut
                    // removes what earlier shapes drew and a later shape can fill the hole again.
                    float t = -1.0f;
                    for (const Shape& s : shapes) {
                        if (!Inside(s, p)) continue;
                        t = s.cut ? -1.0f : s.tone;
                    }
                    if (t >= 0.0f) {
                        cover += 1.0f;
                        tone += t;
                    }
                }
            }
            float a = cover / (SS * SS);
            // Tone is averaged over covered samples only, so edges fade through alpha without
            // darkening. Four samples of 16 at tone 0.5 give grey 128 and alpha 64. A bare pixel
            // is white with alpha 0.
            float lum = cover > 0.0f ? tone / cover : 1.0f;
            std::size_t i = (static_cast<std::size_t>(cellY * cell + y) * page.width +
                             static_cast<std::size_t>(cellX * cell + x)) *
                            4;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            page.rgba[i + 0] = byte(lum);
            page.rgba[i + 1] = byte(lum);
            page.rgba[i + 2] = byte(lum);
            page.rgba[i + 3] = byte(a);
        }
    }
}

} // namespace

void SpriteAtlas::EnsureBuilt() {
    State& st = S();
    if (st.built) return;
    // Set before loading, so a faulty file is reported once and not read again until Reset().
    st.built = true;
    int cell = 64, columns = 8;
    std::vector<std::pair<std::string, std::pair<float, std::vector<Shape>>>> defs;
    std::map<std::string, float> nativeSizes;
    try {
        const nlohmann::json& json = Assets::Library().LoadJson("ui/icons");
        ContentReader r(json, Assets::Library().DisplayFile("ui/icons"));
        r.ExpectObject();
        r.Optional("cellSize", cell);
        r.Optional("columns", columns);
        if (cell < 8 || cell > 256) r.Child("cellSize").Expected("8..256");
        if (columns < 1 || columns > 32) r.Child("columns").Expected("1..32");
        auto sprites = r.Child("sprites");
        r.Consume("sprites");
        sprites.ExpectObject();
        for (auto it = sprites.Json().begin(); it != sprites.Json().end(); ++it) {
            auto def = sprites.Child(it.key());
            def.ExpectObject();
            float border = 0.0f;
            def.Optional("border", border);
            // The native size (reference pixels) an icon asks for; the cell size by default.
            float nativeSize = static_cast<float>(cell);
            def.Optional("size", nativeSize);
            if (!(nativeSize > 0.0f)) def.Child("size").Expected("a positive size");
            nativeSizes[it.key()] = nativeSize;
            std::vector<Shape> shapes;
            auto list = def.Child("shapes");
            def.Consume("shapes");
            list.ExpectArray();
            for (std::size_t i = 0; i < list.Size(); ++i)
                shapes.push_back(ReadShape(list.Element(i)));
            def.Done();
            defs.push_back({it.key(), {border, std::move(shapes)}});
        }
        r.Done();
    } catch (const ContentError& e) {
        Log::Error("ui", e.what());
        // A fault discards the sprites already read as well, so part of a set is never kept.
        defs.clear();
    }
    // "white" must exist, as it also stands in for unknown names. The default rect drawn here is a
    // disc, which is enough because only its centre is sampled.
    if (std::none_of(defs.begin(), defs.end(), [](const auto& d) { return d.first == "white"; })) {
        Shape plain;
        plain.type = "rect";
        defs.insert(defs.begin(), {"white", {0.0f, {plain}}});
    }
    // Rounds up: 9 sprites in 8 columns give (9 + 7) / 8 = 2 rows.
    int rows = static_cast<int>((defs.size() + columns - 1) / columns);
    st.page.width = cell * columns;
    st.page.height = cell * std::max(1, rows);
    st.page.rgba.assign(static_cast<std::size_t>(st.page.width) * st.page.height * 4, 0);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        int cx = static_cast<int>(i) % columns, cy = static_cast<int>(i) / columns;
        Rasterise(st.page, cx, cy, cell, defs[i].second.second);
        // Half a texel in, so filtering never reaches the neighbour.
        float w = static_cast<float>(st.page.width), h = static_cast<float>(st.page.height);
        // With 64 pixel cells in 8 columns, the second sprite spans u from 64.5/512 to 127.5/512.
        // Row 0 is the top, so v0 is the upper edge.
        SpriteInfo info{(cx * cell + 0.5f) / w,
                        (cy * cell + 0.5f) / h,
                        ((cx + 1) * cell - 0.5f) / w,
                        ((cy + 1) * cell - 0.5f) / h,
                        defs[i].second.first,
                        nativeSizes.count(defs[i].first) ? nativeSizes[defs[i].first]
                                                         : static_cast<float>(cell)};
        st.sprites[defs[i].first] = info;
    }
    // The plain sprite samples the centre of its cell only.
    SpriteInfo w = st.sprites["white"];
    float cu = (w.u0 + w.u1) * 0.5f, cv = (w.v0 + w.v1) * 0.5f;
    // Equal corners make a quad of any size read one spot. This applies to a "white" from the file
    // too, whose border is dropped.
    st.white = {cu, cv, cu, cv, 0.0f, w.size};
    st.sprites["white"] = st.white;
    ++st.page.revision;
    UiDrawLists::SetSpritePage(&st.page);
}

bool SpriteAtlas::IsBuilt() {
    return S().built;
}

// Does not trigger a build, so it is false for every name until EnsureBuilt() has run.
bool SpriteAtlas::Has(std::string_view name) {
    return S().sprites.find(name) != S().sprites.end();
}

const SpriteInfo& SpriteAtlas::Get(std::string_view name) {
    State& st = S();
    auto it = st.sprites.find(name);
    if (it != st.sprites.end()) return it->second;
    // The set insert succeeds once per name, so a sprite requested every frame warns a single
    // time. An empty name gets the plain sprite silently.
    if (!name.empty() && st.warned.insert(std::string(name)).second)
        Log::Warningf("ui", "unknown sprite \"{}\" drawn plain", name);
    return st.white;
}

const UiSpritePage& SpriteAtlas::Page() {
    return S().page;
}

void SpriteAtlas::Reset() {
    // Withdraws the page before clearing it, but only if it is the one in use, so a page set by
    // other code is left alone.
    if (UiDrawLists::SpritePage() == &S().page) UiDrawLists::SetSpritePage(nullptr);
    S() = State{};
}

} // namespace platform::ui
