// Projecting world sprites and cutting them against sprite masks (Sutherland-Hodgman against
// each mask edge). All scratch space is fixed, so a steady frame allocates nothing.
#include "platform/sprite_pass.h"

#include "platform/camera.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/sprite_mask.h"
#include "platform/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui_draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// A convex quad cut by k half-planes has at most 4 + k corners; every mask a piece meets adds
// up to four, so this covers a sprite crossed by several masks.
constexpr std::size_t MAX_CORNERS = 24;
constexpr std::size_t MAX_PIECES = 64;
// Slivers left where a sprite edge lies on a mask edge, in square device pixels.
constexpr float MIN_PIECE_AREA = 1e-3f;

struct Corner {
    Vector2 p{0.0f};
    Vector2 uv{0.0f};
};

struct Polygon {
    std::array<Corner, MAX_CORNERS> c{};
    std::size_t n = 0;
};

struct Bounds {
    Vector2 min{0.0f}, max{0.0f};
    bool Overlaps(const Bounds& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// A mask on screen, counter-clockwise, so "inside" is left of every edge.
struct MaskShape {
    std::array<Vector2, 4> p{};
    Bounds bounds;
};

struct Item {
    const SpriteRenderer* renderer = nullptr;
    float depth = 0.0f;
    std::uint32_t index = 0; // into Scratch::quads, and the tie-break: registry order
};

struct Scratch {
    std::array<Item, MAX_WORLD_SPRITES> items{};
    // Only four corners per sprite; the clipping works on a full polygon built from them.
    std::array<std::array<Corner, 4>, MAX_WORLD_SPRITES> quads{};
    std::array<MaskShape, MAX_SPRITE_MASKS> masks{};
    std::array<Polygon, MAX_PIECES> piecesA{}, piecesB{};
    Polygon sprite, work, cut;
};

Scratch& S() {
    static Scratch s;
    return s;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const Polygon& poly) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < poly.n; ++i) {
        sum += Cross(poly.c[i].p, poly.c[(i + 1) % poly.n].p);
    }
    return sum * 0.5f;
}

Bounds BoundsOf(const Polygon& poly) {
    Bounds b{poly.c[0].p, poly.c[0].p};
    for (std::size_t i = 1; i < poly.n; ++i) {
        b.min = glm::min(b.min, poly.c[i].p);
        b.max = glm::max(b.max, poly.c[i].p);
    }
    return b;
}

// Each warning is said once per epoch; tests start a new epoch so every case sees its own.
unsigned gWarningEpoch = 1;

void WarnOnce(unsigned& warnedEpoch, const char* message) {
    if (warnedEpoch == gWarningEpoch) return;
    warnedEpoch = gWarningEpoch;
    Log::Warning("sprites", message);
}

// Keeps the part of `in` on one side of the line a→b: the left (inside a counter-clockwise
// mask) when `keepLeft`, else the right. Points on the line count for both sides.
void ClipHalf(const Polygon& in, Vector2 a, Vector2 b, bool keepLeft, Polygon& out) {
    static unsigned warned = 0;
    out.n = 0;
    const float sign = keepLeft ? 1.0f : -1.0f;
    auto push = [&](const Corner& c) {
        if (out.n == MAX_CORNERS) {
            WarnOnce(warned, "a sprite cut by many masks has too many corners; the extra ones are "
                             "dropped");
            return;
        }
        out.c[out.n++] = c;
    };
    for (std::size_t i = 0; i < in.n; ++i) {
        const Corner& cur = in.c[i];
        const Corner& prev = in.c[(i + in.n - 1) % in.n];
        const float dc = sign * Cross(b - a, cur.p - a);
        const float dp = sign * Cross(b - a, prev.p - a);
        // A corner on the line is kept as it is, so no crossing is added beside it.
        if ((dc > 0.0f && dp < 0.0f) || (dc < 0.0f && dp > 0.0f)) {
            const float t = dp / (dp - dc);
            push({prev.p + (cur.p - prev.p) * t, prev.uv + (cur.uv - prev.uv) * t});
        }
        if (dc >= 0.0f) push(cur);
    }
}

bool Keeps(const Polygon& poly) {
    return poly.n >= 3 && std::fabs(SignedArea(poly)) > MIN_PIECE_AREA;
}

void Emit(const Polygon& poly, Color color, UiDrawList& out) {
    UiVertex v;
    v.r = ColorByte(color.r);
    v.g = ColorByte(color.g);
    v.b = ColorByte(color.b);
    v.a = ColorByte(color.a);
    v.page = UiPage::Sprite;
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < poly.n; ++i) {
        v.x = poly.c[i].p.x;
        v.y = poly.c[i].p.y;
        v.u = poly.c[i].uv.x;
        v.v = poly.c[i].uv.y;
        const std::uint32_t index = out.AddVertex(v);
        if (i == 0) first = index;
    }
    for (std::uint32_t i = 1; i + 1 < poly.n; ++i) out.AddTriangle(first, first + i, first + i + 1);
}

// Camera::WorldToScreenPoint with the camera's matrices taken once per frame instead of per
// corner.
struct Projector {
    explicit Projector(const Camera& camera)
        : view(camera.worldToCameraMatrix()),
          projection(camera.projectionMatrix()),
          size(camera.pixelSize()) {}

    Vector3 operator()(Vector3 world) const {
        const Vector4 v = view * Vector4(world, 1.0f);
        Vector4 clip = projection * v;
        if (clip.w == 0.0f) clip.w = 1e-6f;
        return {(clip.x / clip.w + 1.0f) * 0.5f * size.x, (clip.y / clip.w + 1.0f) * 0.5f * size.y,
                v.z};
    }

    Matrix4 view;
    Matrix4 projection;
    Vector2 size;
};

// The four corners on screen (bottom left, bottom right, top right, top left of the sprite)
// and their mean distance from the camera; false when any corner is behind the camera.
bool Project(const Projector& project, const std::array<Vector3, 4>& world, Polygon& poly,
             float& depth) {
    depth = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 s = project(world[i]);
        if (s.z <= 0.0f) return false;
        poly.c[i].p = {s.x, s.y};
        depth += s.z * 0.25f;
    }
    poly.n = 4;
    return true;
}

std::array<Vector3, 4> FlatCorners(const Transform& t, Vector2 size) {
    const Matrix4 m = t.localToWorldMatrix();
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    auto at = [&](float x, float z) { return Vector3(m * Vector4(x, 0.0f, z, 1.0f)); };
    return {at(-hx, -hz), at(hx, -hz), at(hx, hz), at(-hx, hz)};
}

// `view`: the camera's world rotation, so the quad shares its right and up axes.
std::array<Vector3, 4> FacingCorners(const Transform& t, Quaternion view, Vector2 size) {
    const Vector3 scale = t.lossyScale();
    const Vector3 right = view * Vector3(1.0f, 0.0f, 0.0f) * (size.x * 0.5f * scale.x);
    const Vector3 up = view * Vector3(0.0f, 1.0f, 0.0f) * (size.y * 0.5f * scale.y);
    const Vector3 c = t.position();
    return {c - right - up, c + right - up, c + right + up, c - right + up};
}

std::size_t CollectMasks(const Projector& project, Scratch& s) {
    static unsigned warned = 0;
    std::size_t count = 0;
    for (const SpriteMask* mask : SpriteMask::All()) {
        if (count == MAX_SPRITE_MASKS) {
            WarnOnce(warned, "more sprite masks than MAX_SPRITE_MASKS; the rest are ignored");
            break;
        }
        Polygon poly;
        float depth = 0.0f;
        if (!Project(project, FlatCorners(mask->transform(), mask->size), poly, depth)) continue;
        const float area = SignedArea(poly);
        // Seen edge-on, a mask covers nothing.
        if (std::fabs(area) <= MIN_PIECE_AREA) continue;
        MaskShape& shape = s.masks[count++];
        for (std::size_t i = 0; i < 4; ++i) shape.p[i] = poly.c[area > 0.0f ? i : 3 - i].p;
        shape.bounds = BoundsOf(poly);
    }
    return count;
}

void EmitInside(const Polygon& sprite, const Bounds& bounds, std::size_t maskCount, Color color,
                Scratch& s, UiDrawList& out) {
    for (std::size_t m = 0; m < maskCount; ++m) {
        const MaskShape& mask = s.masks[m];
        if (!bounds.Overlaps(mask.bounds)) continue;
        s.work = sprite;
        for (std::size_t e = 0; e < 4 && s.work.n > 0; ++e) {
            ClipHalf(s.work, mask.p[e], mask.p[(e + 1) % 4], true, s.cut);
            s.work = s.cut;
        }
        if (Keeps(s.work)) Emit(s.work, color, out);
    }
}

// The sprite minus every mask: each mask splits each piece it meets into the parts outside its
// first edge, inside the first and outside the second, and so on; the part inside all four
// edges is dropped. The pieces stay disjoint, so translucent sprites blend evenly.
void EmitOutside(const Polygon& sprite, const Bounds& bounds, std::size_t maskCount, Color color,
                 Scratch& s, UiDrawList& out) {
    static unsigned warned = 0;
    Polygon* from = s.piecesA.data();
    Polygon* to = s.piecesB.data();
    from[0] = sprite;
    std::size_t count = 1;
    for (std::size_t m = 0; m < maskCount && count > 0; ++m) {
        const MaskShape& mask = s.masks[m];
        if (!bounds.Overlaps(mask.bounds)) continue;
        std::size_t next = 0;
        auto add = [&](const Polygon& piece) {
            if (next == MAX_PIECES) {
                WarnOnce(warned,
                         "a sprite is cut into too many pieces by its masks; the rest are not "
                         "drawn");
                return;
            }
            to[next++] = piece;
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (!BoundsOf(from[i]).Overlaps(mask.bounds)) {
                add(from[i]);
                continue;
            }
            s.work = from[i];
            for (std::size_t e = 0; e < 4 && s.work.n > 0; ++e) {
                ClipHalf(s.work, mask.p[e], mask.p[(e + 1) % 4], false, s.cut);
                if (Keeps(s.cut)) add(s.cut);
                ClipHalf(s.work, mask.p[e], mask.p[(e + 1) % 4], true, s.cut);
                s.work = s.cut;
            }
        }
        std::swap(from, to);
        count = next;
    }
    for (std::size_t i = 0; i < count; ++i) Emit(from[i], color, out);
}

// Live particles as camera-facing quads after the sprites (effects sit over what they trail).
void EmitParticles(const Projector& project, Quaternion view, const Bounds& screen, float farClip,
                   Polygon& quad, UiDrawList& out) {
    const auto systems = ParticleSystem::All();
    if (systems.empty()) return;
    const ui::SpriteInfo& info = ui::SpriteAtlas::Get("white");
    const Vector3 right = view * Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 up = view * Vector3(0.0f, 1.0f, 0.0f);
    for (const ParticleSystem* system : systems) {
        for (const ParticleSystem::Particle& p : system->Alive()) {
            const Color color = system->ColorAt(p);
            if (color.a <= 0.0f) continue;
            const float h = system->SizeAt(p) * 0.5f;
            const Vector3 r = right * h;
            const Vector3 u = up * h;
            const std::array<Vector3, 4> corners = {p.position - r - u, p.position + r - u,
                                                    p.position + r + u, p.position - r + u};
            float depth = 0.0f;
            if (!Project(project, corners, quad, depth)) continue;
            if (depth > farClip || !BoundsOf(quad).Overlaps(screen)) continue;
            quad.c[0].uv = {info.u0, info.v1};
            quad.c[1].uv = {info.u1, info.v1};
            quad.c[2].uv = {info.u1, info.v0};
            quad.c[3].uv = {info.u0, info.v0};
            Emit(quad, color, out);
        }
    }
}

} // namespace

void BuildWorldSprites(const Camera& camera, const DeviceScreen& device, UiDrawList& out) {
    const auto renderers = SpriteRenderer::All();
    if (renderers.empty() && ParticleSystem::All().empty()) return;
    static unsigned warned = 0;
    Scratch& s = S();
    ui::SpriteAtlas::EnsureBuilt();
    const Projector project(camera);
    const Quaternion view = camera.transform().rotation();

    const Bounds screen{{0.0f, 0.0f},
                        {static_cast<float>(device.width), static_cast<float>(device.height)}};
    std::size_t count = 0;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const SpriteRenderer* r = renderers[i];
        if (count == MAX_WORLD_SPRITES) {
            WarnOnce(warned,
                     "more world sprites on screen than MAX_WORLD_SPRITES; the rest are not "
                     "drawn");
            break;
        }
        if (r->color.a <= 0.0f) continue;
        const auto corners = r->faceCamera ? FacingCorners(r->transform(), view, r->size)
                                           : FlatCorners(r->transform(), r->size);
        Polygon& quad = s.sprite;
        float depth = 0.0f;
        if (!Project(project, corners, quad, depth)) continue;
        if (depth > camera.farClipPlane || !BoundsOf(quad).Overlaps(screen)) continue;
        const ui::SpriteInfo& info = ui::SpriteAtlas::Get(r->sprite);
        quad.c[0].uv = {info.u0, info.v1};
        quad.c[1].uv = {info.u1, info.v1};
        quad.c[2].uv = {info.u1, info.v0};
        quad.c[3].uv = {info.u0, info.v0};
        std::copy_n(quad.c.begin(), 4, s.quads[count].begin());
        s.items[count] = {r, depth, static_cast<std::uint32_t>(count)};
        ++count;
    }
    if (count == 0) {
        EmitParticles(project, view, screen, camera.farClipPlane, s.sprite, out);
        return;
    }
    std::sort(s.items.begin(), s.items.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Item& a, const Item& b) {
                  if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                      return a.renderer->sortingOrder < b.renderer->sortingOrder;
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.index < b.index;
              });

    const std::size_t maskCount = CollectMasks(project, s);
    for (std::size_t i = 0; i < count; ++i) {
        const Item& item = s.items[i];
        Polygon& quad = s.sprite;
        std::copy_n(s.quads[item.index].begin(), 4, quad.c.begin());
        quad.n = 4;
        const Color color = item.renderer->color;
        switch (item.renderer->maskInteraction) {
        case SpriteMaskInteraction::None:
            Emit(quad, color, out);
            break;
        case SpriteMaskInteraction::VisibleInsideMask:
            EmitInside(quad, BoundsOf(quad), maskCount, color, s, out);
            break;
        case SpriteMaskInteraction::VisibleOutsideMask:
            EmitOutside(quad, BoundsOf(quad), maskCount, color, s, out);
            break;
        }
    }
    EmitParticles(project, view, screen, camera.farClipPlane, s.sprite, out);
}

void ResetWorldSpriteWarnings() {
    ++gWarningEpoch;
}

} // namespace platform
