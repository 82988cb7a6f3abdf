// What the UI hands the renderer: per canvas, a plain list of coloured, textured triangles in
// device pixels (origin bottom left, y up). The UI fills it headless; the renderer uploads it
// and draws each list in one call, picking the sprite page or the glyph SDF page per vertex.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Which texture a vertex samples. Sprite: the RGBA sprite atlas (rounded rectangles, icons,
// white texel for plain fills). Glyph: the single-channel SDF page from FontAtlas.
enum class UiPage : std::uint8_t { Sprite = 0, Glyph = 1 };

struct UiVertex {
    float x = 0.0f, y = 0.0f; // device pixels
    float u = 0.0f, v = 0.0f; // normalised texture coordinates in the chosen page (v down)
    std::uint8_t r = 255, g = 255, b = 255, a = 255; // straight (not premultiplied) colour
    UiPage page = UiPage::Sprite;
    // Glyph vertices only: the SDF distance at the drawn edge, 0..255 where FontAtlas::ON_EDGE
    // is the glyph outline itself. A lower value grows the glyph (draw an outline as the same
    // quads first, in the outline colour, with a lower edge). Softness widens the smoothing.
    std::uint8_t sdfEdge = 128;
    std::uint8_t sdfSoftness = 0; // 0 = derive from screen-space derivatives
    // Glyph vertices only: an outline in the same quad, from this lower edge out to sdfEdge, in
    // the outline colour below (0 = no outline). One quad instead of two halves the blended
    // fragments of outlined text, which dominate labels over the scene.
    std::uint8_t outlineEdge = 0;
    std::uint8_t outlineR = 0, outlineG = 0, outlineB = 0, outlineA = 0;
};
static_assert(sizeof(UiVertex) == 28);

// Reused frame to frame: Clear() keeps the capacity, so a steady frame allocates nothing once
// the list has grown to its working size (Reserve at build time to avoid even the first growth).
class UiDrawList {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    void Reserve(std::size_t quads) {
        _vertices.reserve(quads * 4);
        _indices.reserve(quads * 6);
    }

    // Corners in counter-clockwise order: bottom left, bottom right, top right, top left.
    void AddQuad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl) {
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        _vertices.push_back(bl);
        _vertices.push_back(br);
        _vertices.push_back(tr);
        _vertices.push_back(tl);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    }
    // For shapes that are not quads (radial fills): returns the index of the first vertex added.
    std::uint32_t AddVertex(const UiVertex& v) {
        _vertices.push_back(v);
        return static_cast<std::uint32_t>(_vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }

    // Everything of `other` after what is here, drawn after it.
    void Append(const UiDrawList& other) {
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
        for (std::uint32_t i : other._indices) _indices.push_back(base + i);
    }

    // Gives the glyph vertices from `first` on a fixed edge softness, for a renderer that knows
    // their on-screen size and would rather not measure it per pixel.
    void SetSoftnessFrom(std::size_t first, std::uint8_t softness) {
        for (std::size_t i = first; i < _vertices.size(); ++i) _vertices[i].sdfSoftness = softness;
    }

    // The vertices from `first` on, for a renderer adjusting what it has just appended.
    std::span<UiVertex> EditVertices(std::size_t first) {
        return std::span<UiVertex>(_vertices).subspan(std::min(first, _vertices.size()));
    }

    std::span<const UiVertex> vertices() const { return _vertices; }
    std::span<const std::uint32_t> indices() const { return _indices; }
    bool empty() const { return _indices.empty(); }

    // Lists are drawn in ascending sorting order (ties in registration order), after the 3D
    // scene and the world labels, without depth test, alpha blended.
    int sortingOrder = 0;
    bool visible = true;

private:
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

// An RGBA8 sprite page the UI rasterises at start-up. Bump `revision` after changing pixels so
// the renderer uploads it again.
struct UiSpritePage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4, row 0 at the top (v = 0)
    std::uint32_t revision = 0;
};

// Where the renderer finds the UI's lists and sprite page. Canvases register their list while
// enabled; the pointers must stay valid until unregistered.
class UiDrawLists {
public:
    static void Register(const UiDrawList* list);
    static void Unregister(const UiDrawList* list);
    // Registration order; the renderer sorts by sortingOrder (stable) when it draws.
    static std::span<const UiDrawList* const> All();

    static void SetSpritePage(const UiSpritePage* page);
    static const UiSpritePage* SpritePage();

    // Whether anything draws the lists. Headless runs have no renderer, so canvases skip
    // rebuilding lists nobody reads; a renderer (or a test of the lists) switches it on.
    static void SetDrawn(bool drawn);
    static bool IsDrawn();

    static void Reset();
};

} // namespace platform
