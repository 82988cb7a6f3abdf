// The glyph atlas: DejaVu Sans and Sans Bold baked into one single-channel signed distance
// field page (ASCII and Latin-1), with the metrics text layout needs. Plain CPU work, so
// headless runs lay text out exactly as the window draws it. Baking is most of a window's
// start-up, so the page is kept in a cache file and baked again only when that is missing or
// stale (font_page_cache.h).
#pragma once

#include "platform/math.h"
#include "platform/result.h"
#include "platform/ui_draw_list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FontStyle : std::uint8_t { Regular = 0, Bold = 1 };

// Metrics in pixels at FontAtlas::BAKE_SIZE, y up, relative to the pen on the baseline.
struct GlyphInfo {
    float advance = 0.0f;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f; // the quad, padding included
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f; // v0 is the quad's top edge
    bool present = false;                             // false: the missing-glyph box
};

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontAtlas {
public:
    // Glyphs are baked with this pixel height (ascent − descent).
    static constexpr float BAKE_SIZE = 40.0f;
    // SDF value on the glyph outline; the field spans SDF_PADDING pixels either side.
    static constexpr int ON_EDGE = 128;
    static constexpr int SDF_PADDING = 5;

    // The font files named by the asset "ui/fonts" ({"regular": path, "bold": path}) when it
    // exists, else the Debian fonts-dejavu-core paths.
    static FontFiles ConfiguredFiles();
    // Reads the kept page for these files, else bakes both styles and keeps the page. A missing
    // or unreadable font fails with a message naming the file and the package that installs
    // it; a cache that cannot be read or written is logged and baked around.
    static Result Load(const FontFiles& files);
    // Where pages are kept between runs; none: DefaultFontCacheFolder(); empty: nothing kept.
    static void SetCacheFolder(std::optional<std::string> folder);
    enum class PageSource : std::uint8_t { Baked, Cache };
    // How the last successful Load came by its page.
    static PageSource LastPageSource();
    // Loads the configured files unless loaded already; logs and returns the failure.
    static Result EnsureLoaded();
    static bool IsLoaded();
    static void Unload();

    // Never null once loaded; a codepoint outside the baked set gives the box (logged once).
    static const GlyphInfo& Glyph(char32_t codepoint, FontStyle style);
    static float Ascent(FontStyle style);  // > 0
    static float Descent(FontStyle style); // < 0
    static float LineHeight(FontStyle style);

    // Width of a UTF-8 run at `pixelSize` (pixel height as BAKE_SIZE measures it).
    static float MeasureWidth(std::string_view utf8, FontStyle style, float pixelSize);
    // Appends one glyph quad per visible character, pen starting at `baseline` (device
    // pixels); returns the pen advance. Allocates nothing once `list` has capacity.
    static float AppendRun(UiDrawList& list, std::string_view utf8, FontStyle style,
                           float pixelSize, Vector2 baseline, Color color,
                           std::uint8_t sdfEdge = ON_EDGE);
    // The same run with an outline drawn by the same quads: `outlineEdge` (below ON_EDGE) is
    // where the outline's outer edge lies in the distance field.
    static float AppendOutlinedRun(UiDrawList& list, std::string_view utf8, FontStyle style,
                                   float pixelSize, Vector2 baseline, Color color,
                                   Color outlineColor, std::uint8_t outlineEdge,
                                   std::uint8_t sdfEdge = ON_EDGE);

    // The page, row 0 at the top (v = 0). Revision changes with every bake.
    static int PageWidth();
    static int PageHeight();
    static const std::vector<std::uint8_t>& PagePixels();
    static std::uint32_t PageRevision();
};

// The next codepoint of a UTF-8 string at `index` (advanced past it). Malformed bytes come
// back as U+FFFD one byte at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

} // namespace platform
