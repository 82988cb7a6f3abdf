// The baked glyph page kept between runs, so a start-up reads half a megabyte instead of
// computing some four hundred distance fields. A kept page is used only when its key matches:
// the bytes of both font files, the glyph set and the bake settings. A missing, stale, cut
// short or damaged file is baked again and rewritten; the cache never stops the game.
#pragma once

#include "platform/font_atlas.h"
#include "platform/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The baked glyph set: printable ASCII and Latin-1, in both styles.
inline constexpr char32_t GLYPH_FIRST_LOW = 32, GLYPH_LAST_LOW = 126;
inline constexpr char32_t GLYPH_FIRST_HIGH = 160, GLYPH_LAST_HIGH = 255;
inline constexpr std::size_t GLYPHS_PER_STYLE =
    (GLYPH_LAST_LOW - GLYPH_FIRST_LOW + 1) + (GLYPH_LAST_HIGH - GLYPH_FIRST_HIGH + 1);
inline constexpr int GLYPH_PAGE_WIDTH = 1024;

struct BakedFontStyle {
    std::array<GlyphInfo, GLYPHS_PER_STYLE> glyphs{};
    GlyphInfo box{};
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
};

// Everything a bake produces: both styles' metrics and the page, row 0 at the top.
struct BakedFontPage {
    std::array<BakedFontStyle, 2> styles{};
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// What a kept page is valid for: the regular and bold font files' bytes, the glyph set and the
// bake settings. Any change gives another key.
std::uint64_t FontPageKey(std::string_view regular, std::string_view bold);

// $XDG_CACHE_HOME/quavelo, else $HOME/.cache/quavelo; empty (nothing kept) without either.
std::string DefaultFontCacheFolder();
// The page's file inside a cache folder.
std::string FontPageCachePath(const std::string& folder);

enum class FontPageRead {
    Read,    // `page` holds the kept page
    Missing, // no file yet
    Stale,   // a file for other fonts, glyphs or settings
    Damaged, // cut short, corrupt or unreadable: `detail` says how
};
FontPageRead ReadFontPage(const std::string& path, std::uint64_t key, BakedFontPage& page,
                          std::string& detail);
// Writes through a temporary file renamed into place, so a reader never sees half a page;
// creates the folder. Fails with a message naming the file.
Result WriteFontPage(const std::string& path, std::uint64_t key, const BakedFontPage& page);

} // namespace platform
