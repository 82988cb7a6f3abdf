// Bakes the DejaVu SDF page with stb_truetype (compiled into Debian's libstb), or reads it from
// the page cache, and answers glyph lookups. Glyphs are packed on shelves into a page 1024
// pixels wide.
#include "platform/font_atlas.h"

#include "platform/assets.h"
#include "platform/file_io.h"
#include "platform/font_page_cache.h"
#include "platform/log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Text starts as font file bytes and ends as quads in a draw list. Load takes a finished page from
// the cache or has Bake rasterise both styles, pack the bitmaps and turn their positions into
// GlyphInfo, then swaps the result into one process-wide state. Lookups, measuring and drawing
// read that state, so a Load has to succeed before their numbers mean anything. Measuring and
// drawing both step through text with DecodeUtf8 and take advances from Glyph, which keeps layout
// and drawn output in agreement.
constexpr char32_t FIRST_LOW = GLYPH_FIRST_LOW, LAST_LOW = GLYPH_LAST_LOW;
constexpr char32_t FIRST_HIGH = GLYPH_FIRST_HIGH, LAST_HIGH = GLYPH_LAST_HIGH;
constexpr int PAGE_WIDTH = GLYPH_PAGE_WIDTH;

// All that outlives a call. The revision is separate from the page and survives Unload, so a later
// Load still gets a new number and a copy of the old pixels can be recognised as stale.
struct AtlasState {
    bool loaded = false;
    BakedFontPage page;
    std::uint32_t revision = 0;
    std::vector<char32_t> reportedMissing;
    // Three states: no value means the default folder, an empty string turns caching off, and
    // other text names the folder to use.
    std::optional<std::string> cacheFolder;
    FontAtlas::PageSource source = FontAtlas::PageSource::Baked;
};

// A function-local static is built on first use, so other static initialisers may call in. Nothing
// locks the state, so calls must not overlap between threads.
AtlasState& State() {
    static AtlasState state;
    return state;
}

// Maps two separate codepoint ranges onto one dense array: the low range comes first and
// FIRST_HIGH takes the slot right after LAST_LOW. Codepoints in the gap or beyond either end give
// -1, which callers must test before indexing.
int SlotOf(char32_t cp) {
    if (cp >= FIRST_LOW && cp <= LAST_LOW) return static_cast<int>(cp - FIRST_LOW);
    if (cp >= FIRST_HIGH && cp <= LAST_HIGH) {
        return static_cast<int>(LAST_LOW - FIRST_LOW + 1 + (cp - FIRST_HIGH));
    }
    return -1;
}

// Offsets follow stb_truetype: from the pen to the bitmap's top left corner, y down. The zero
// defaults matter, because a glyph without ink leaves them as they are and then packs and copies
// as an empty bitmap.
struct Bitmap {
    int width = 0, height = 0, xoff = 0, yoff = 0;
    std::vector<std::uint8_t> data;
};

// One baked glyph waiting to be packed.
struct Pending {
    int style = 0;
    int slot = -1; // -1: the style's box
    float advance = 0.0f;
    Bitmap bitmap;
};

// ReadWholeFile is called with its default link policy, so a font path that is itself a symbolic
// link passes the existence test and then fails as unreadable.
Result ReadFont(const std::string& path, std::string& bytes) {
    if (!FileExists(path)) {
        return Result::Fail(fmt::format("font file '{}' is missing; install the Debian package "
                                        "fonts-dejavu-core or point content/ui/fonts.json at it",
                                        path));
    }
    if (Result r = ReadWholeFile(path, bytes); !r) {
        return Result::Fail(fmt::format("font file '{}' cannot be read: {}", path, r.error()));
    }
    // stb_truetype takes a bare pointer without a length, so an empty buffer has to be stopped
    // before it gets there.
    if (bytes.empty()) return Result::Fail(fmt::format("font file '{}' is empty", path));
    return Result::Ok();
}

Bitmap BakeSdf(const stbtt_fontinfo& font, float scale, int glyph) {
    Bitmap b;
    // Value lost per pixel of distance: 128 / 5 = 25.6, so the field falls from 128 on the outline
    // to 0 five pixels outside it, just where the padding ends.
    constexpr float DIST_SCALE = static_cast<float>(FontAtlas::ON_EDGE) / FontAtlas::SDF_PADDING;
    unsigned char* data =
        stbtt_GetGlyphSDF(&font, scale, glyph, FontAtlas::SDF_PADDING, FontAtlas::ON_EDGE,
                          DIST_SCALE, &b.width, &b.height, &b.xoff, &b.yoff);
    // Null is the normal answer for a glyph with no outline, such as the space, and is not an
    // error. The pixels are copied so that stb's own allocation can be freed at once.
    if (data != nullptr) {
        b.data.assign(data, data + static_cast<std::size_t>(b.width) * b.height);
        stbtt_FreeSDF(data, nullptr);
    }
    return b;
}

// The missing-glyph box drawn as a distance field of a rectangle outline, so it never depends
// on what the font's own .notdef looks like.
Bitmap BoxSdf(float ascent) {
    // With an ascent of 32, inner is 22, the bitmap is 23 by 32 and yoff is -27. The rectangle
    // then spans rows 5 to 27, and its bottom edge rests on the baseline with the padding below
    // it.
    Bitmap b;
    const int inner = static_cast<int>(ascent * 0.7f);
    const int pad = FontAtlas::SDF_PADDING;
    b.width = inner / 2 + pad * 2 + 2;
    b.height = inner + pad * 2;
    b.xoff = 1;
    b.yoff = -(inner + pad);
    b.data.resize(static_cast<std::size_t>(b.width) * b.height);
    const float left = static_cast<float>(pad), right = static_cast<float>(b.width - pad);
    const float top = static_cast<float>(pad), bottom = static_cast<float>(b.height - pad);
    const float stroke = 2.5f;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            // Distances are taken from pixel centres, hence the half.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Distance to the rectangle's outline, minus half the stroke.
            const float dx = std::max({left - px, px - right, 0.0f});
            const float dy = std::max({top - py, py - bottom, 0.0f});
            float outside = std::sqrt(dx * dx + dy * dy);
            // Zero means the centre lies within the rectangle, where the distance that counts is
            // the one to the nearest side. Without this step the whole interior would count as
            // outline and the box would be filled.
            if (outside == 0.0f) {
                outside = std::min({px - left, right - px, py - top, bottom - py});
            }
            const float d = outside - stroke * 0.5f; // > 0 outside the stroke
            // A centre half a pixel from the side has d = 0.5 - 1.25 = -0.75 and v = 146.75,
            // stored as 146, above ON_EDGE and so inside the stroke. The clamp below keeps far
            // pixels from wrapping around in a byte.
            const float v = FontAtlas::ON_EDGE - d * (FontAtlas::ON_EDGE / FontAtlas::SDF_PADDING);
            b.data[static_cast<std::size_t>(y) * b.width + x] =
                static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    }
    return b;
}

} // namespace

FontFiles FontAtlas::ConfiguredFiles() {
    // Starts from the built-in paths and replaces each one separately, so an asset that names one
    // font, or holds a value that is not a string, keeps the default for the other.
    FontFiles files;
    auto& library = Assets::Library();
    if (!library.Exists("ui/fonts")) return files;
    const auto& json = library.LoadJson("ui/fonts");
    if (json.contains("regular") && json["regular"].is_string()) {
        files.regular = json["regular"].get<std::string>();
    }
    if (json.contains("bold") && json["bold"].is_string()) {
        files.bold = json["bold"].get<std::string>();
    }
    return files;
}

namespace {

// Writes to the page after both fonts have parsed, so a failure leaves the caller's page
// untouched. The font bytes must stay alive throughout, because stbtt_fontinfo points into them.
Result Bake(const FontFiles& files, const std::array<std::string, 2>& bytes, BakedFontPage& page) {
    constexpr float BAKE_SIZE = FontAtlas::BAKE_SIZE;
    constexpr int SDF_PADDING = FontAtlas::SDF_PADDING;
    std::vector<Pending> pending;
    // Upper bound: each glyph slot in two styles, plus one box per style.
    pending.reserve(GLYPHS_PER_STYLE * 2 + 2);
    std::array<BakedFontStyle, 2> styles{};
    for (int s = 0; s < 2; ++s) {
        const std::string& path = s == 0 ? files.regular : files.bold;
        stbtt_fontinfo font;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes[s].data());
        if (stbtt_InitFont(&font, data, stbtt_GetFontOffsetForIndex(data, 0)) == 0) {
            return Result::Fail(fmt::format("font file '{}' is not a TrueType font", path));
        }
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
        // Descent is negative in font units, so the difference is the full height. Ascent 1600 and
        // descent -400 give 40 / 2000 = 0.02, hence a scaled ascent of 32 and descent of -8.
        const float scale = BAKE_SIZE / static_cast<float>(ascent - descent);
        styles[s].ascent = static_cast<float>(ascent) * scale;
        styles[s].descent = static_cast<float>(descent) * scale;
        styles[s].lineGap = static_cast<float>(lineGap) * scale;
        // Runs straight through both ranges and lets SlotOf drop the codepoints between them.
        for (char32_t cp = FIRST_LOW; cp <= LAST_HIGH; ++cp) {
            const int slot = SlotOf(cp);
            if (slot < 0) continue;
            const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
            if (glyph == 0) continue; // stays "not present": drawn as the box
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
            Pending p;
            p.style = s;
            p.slot = slot;
            p.advance = static_cast<float>(advance) * scale;
            p.bitmap = BakeSdf(font, scale, glyph);
            pending.push_back(std::move(p));
        }
        Pending box;
        box.style = s;
        box.bitmap = BoxSdf(styles[s].ascent);
        // The inked width plus 4 pixels of spacing: a bitmap 23 wide advances the pen by 23 - 10 +
        // 4 = 17.
        box.advance = static_cast<float>(box.bitmap.width - SDF_PADDING * 2 + 4);
        pending.push_back(std::move(box));
    }

    // Shelf packing, tallest first so shelves waste little.
    std::vector<std::size_t> order(pending.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not the glyphs, so placed[i] still belongs to pending[i]. Being stable, it
    // gives equal heights a fixed order and the same fonts the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pending[a].bitmap.height > pending[b].bitmap.height;
    });
    struct Placement {
        int x = 0, y = 0;
    };
    std::vector<Placement> placed(pending.size());
    // Starting at 1 and adding 1 after each bitmap leaves an empty pixel around each glyph, so
    // filtered sampling at a quad's edge does not pick up its neighbour.
    int x = 1, y = 1, shelf = 0;
    for (std::size_t i : order) {
        const Bitmap& b = pending[i].bitmap;
        // On a page 1024 wide, a bitmap 30 wide still fits at x = 993, where 993 + 30 + 1 = 1024,
        // but at 994 it opens a new shelf. A shelf of height 40 at y = 1 puts the next one at y =
        // 42.
        if (x + b.width + 1 > PAGE_WIDTH) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += b.width + 1;
        shelf = std::max(shelf, b.height);
    }
    // Rounded up to a power of two: a last shelf at y = 200 with height 30 needs 231 rows and gets
    // 256. The v coordinates divide by this height, so it must be final before they are computed.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;

    // Zero reads as far outside a glyph, so the gaps and unused rows stay invisible.
    page.pixels.assign(static_cast<std::size_t>(PAGE_WIDTH) * height, 0);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending& p = pending[i];
        const Bitmap& b = p.bitmap;
        for (int row = 0; row < b.height; ++row) {
            std::copy_n(b.data.data() + static_cast<std::size_t>(row) * b.width, b.width,
                        page.pixels.data() +
                            static_cast<std::size_t>(placed[i].y + row) * PAGE_WIDTH + placed[i].x);
        }
        GlyphInfo g;
        g.advance = p.advance;
        g.x0 = static_cast<float>(b.xoff);
        g.x1 = static_cast<float>(b.xoff + b.width);
        // Flips stb's y-down offsets to y up: yoff -27 with height 32 gives y1 = 27 above the
        // baseline and y0 = -5 below it.
        g.y1 = static_cast<float>(-b.yoff);
        g.y0 = static_cast<float>(-(b.yoff + b.height));
        g.u0 = static_cast<float>(placed[i].x) / PAGE_WIDTH;
        g.u1 = static_cast<float>(placed[i].x + b.width) / PAGE_WIDTH;
        g.v0 = static_cast<float>(placed[i].y) / static_cast<float>(height);
        g.v1 = static_cast<float>(placed[i].y + b.height) / static_cast<float>(height);
        // The box stays marked not present, as do slots the font had no glyph for; Glyph tests
        // this flag to choose the fallback.
        g.present = p.slot >= 0;
        if (p.slot >= 0) {
            styles[p.style].glyphs[p.slot] = g;
        } else {
            styles[p.style].box = g;
        }
    }
    // Characters without ink (the space) still advance.
    page.styles = styles;
    page.width = PAGE_WIDTH;
    page.height = height;
    return Result::Ok();
}

} // namespace

// State changes only at the very end, so a failed Load leaves the previous page and revision in
// use.
Result FontAtlas::Load(const FontFiles& files) {
    auto& state = State();
    // The fonts are read even when a cached page exists, because the cache key is computed from
    // their bytes; that is how a replaced font file makes the page stale.
    std::array<std::string, 2> bytes;
    if (auto r = ReadFont(files.regular, bytes[0]); !r) return r;
    if (auto r = ReadFont(files.bold, bytes[1]); !r) return r;

    const std::string folder = state.cacheFolder.value_or(DefaultFontCacheFolder());
    const std::string path = folder.empty() ? std::string() : FontPageCachePath(folder);
    const std::uint64_t key = FontPageKey(bytes[0], bytes[1]);
    BakedFontPage page;
    PageSource source = PageSource::Baked;
    if (!path.empty()) {
        std::string detail;
        switch (ReadFontPage(path, key, page, detail)) {
        case FontPageRead::Read:
            source = PageSource::Cache;
            Log::Infof("font", "glyph page read from {}", path);
            break;
        case FontPageRead::Missing:
            break;
        case FontPageRead::Stale:
            Log::Infof("font", "glyph page in {} is for other fonts or settings; baking again",
                       path);
            break;
        case FontPageRead::Damaged:
            Log::Warningf("font", "glyph page in {} is unreadable ({}); baking again", path,
                          detail);
            break;
        }
    }
    if (source == PageSource::Baked) {
        // Stale, damaged, missing and disabled caches all arrive here with source still Baked. A
        // font that cannot be baked is fatal, whereas failing to write the cache below costs a
        // warning, since the page in memory is complete.
        if (auto r = Bake(files, bytes, page); !r) return r;
        if (!path.empty()) {
            if (auto r = WriteFontPage(path, key, page); !r) {
                Log::Warningf("font", "glyph page not kept: {}", r.error());
            } else {
                Log::Infof("font", "glyph page baked and kept in {}", path);
            }
        }
    }
    state.page = std::move(page);
    state.source = source;
    state.loaded = true;
    // Counts cached pages too, so a holder of the old pixels notices each successful Load,
    // wherever the page came from.
    ++state.revision;
    // Other fonts may lack other characters, so each gap is reported afresh.
    state.reportedMissing.clear();
    return Result::Ok();
}

// Takes effect at the next Load; a page already loaded stays.
void FontAtlas::SetCacheFolder(std::optional<std::string> folder) {
    State().cacheFolder = std::move(folder);
}

FontAtlas::PageSource FontAtlas::LastPageSource() {
    return State().source;
}

// A failure is not remembered: each later call tries again and logs again until a load succeeds.
Result FontAtlas::EnsureLoaded() {
    if (State().loaded) return Result::Ok();
    Result r = Load(ConfiguredFiles());
    if (!r) Log::Errorf("font", "{}", r.error());
    return r;
}

bool FontAtlas::IsLoaded() {
    return State().loaded;
}

// Leaves the revision, the cache folder and the last page source alone, and the next EnsureLoaded
// loads again.
void FontAtlas::Unload() {
    auto& state = State();
    state.loaded = false;
    state.page = BakedFontPage{};
}

// The reference points into the current page, so it must not be kept across Load or Unload.
const GlyphInfo& FontAtlas::Glyph(char32_t codepoint, FontStyle style) {
    auto& state = State();
    const BakedFontStyle& data = state.page.styles[static_cast<int>(style)];
    const int slot = SlotOf(codepoint);
    if (slot >= 0 && data.glyphs[slot].present) return data.glyphs[slot];
    // The newline and other controls are layout business, not missing glyphs.
    if (codepoint >= 32) {
        // A linear search is enough because it runs just for missing characters, and remembering
        // them stops text redrawn each frame from flooding the log. The list is shared by both
        // styles, so a character missing from both is reported once.
        auto& seen = state.reportedMissing;
        if (std::find(seen.begin(), seen.end(), codepoint) == seen.end()) {
            seen.push_back(codepoint);
            Log::Warningf("font", "no glyph for U+{:04X}; drawing a box",
                          static_cast<std::uint32_t>(codepoint));
        }
    }
    return data.box;
}

float FontAtlas::Ascent(FontStyle style) {
    return State().page.styles[static_cast<int>(style)].ascent;
}
float FontAtlas::Descent(FontStyle style) {
    return State().page.styles[static_cast<int>(style)].descent;
}
float FontAtlas::LineHeight(FontStyle style) {
    const auto& s = State().page.styles[static_cast<int>(style)];
    // Descent is negative, so subtracting it adds the depth below the baseline: 32 - (-8) plus a
    // line gap of 2 gives 42.
    return s.ascent - s.descent + s.lineGap;
}

float FontAtlas::MeasureWidth(std::string_view utf8, FontStyle style, float pixelSize) {
    // At pixelSize 20 the factor is 20 / 40 = 0.5, so an advance of 24 counts as 12. No kerning is
    // applied, and a newline counts with the box's advance, so pass one line at a time.
    const float k = pixelSize / BAKE_SIZE;
    float width = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) width += Glyph(DecodeUtf8(utf8, i), style).advance;
    return width * k;
}

float FontAtlas::AppendRun(UiDrawList& list, std::string_view utf8, FontStyle style,
                           float pixelSize, Vector2 baseline, Color color, std::uint8_t sdfEdge) {
    // A plain run takes the outlined path with edge 0 and the fill colour repeated, so both kinds
    // produce identical quads and advances.
    return AppendOutlinedRun(list, utf8, style, pixelSize, baseline, color, color, 0, sdfEdge);
}

float FontAtlas::AppendOutlinedRun(UiDrawList& list, std::string_view utf8, FontStyle style,
                                   float pixelSize, Vector2 baseline, Color color,
                                   Color outlineColor, std::uint8_t outlineEdge,
                                   std::uint8_t sdfEdge) {
    const float k = pixelSize / BAKE_SIZE;
    // Everything but position and texture coordinates is the same for the whole run, so it is
    // filled in once and copied to each corner.
    UiVertex base;
    base.r = ColorByte(color.r);
    base.g = ColorByte(color.g);
    base.b = ColorByte(color.b);
    base.a = ColorByte(color.a);
    base.page = UiPage::Glyph;
    base.sdfEdge = sdfEdge;
    base.outlineEdge = outlineEdge;
    base.outlineR = ColorByte(outlineColor.r);
    base.outlineG = ColorByte(outlineColor.g);
    base.outlineB = ColorByte(outlineColor.b);
    base.outlineA = ColorByte(outlineColor.a);
    float pen = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        const GlyphInfo& g = Glyph(cp, style);
        // Glyphs without ink have a zero-width quad and are skipped, yet the pen still moves past
        // them below.
        if (g.x1 > g.x0 && cp != U' ') {
            const float x0 = baseline.x + pen + g.x0 * k, x1 = baseline.x + pen + g.x1 * k;
            const float y0 = baseline.y + g.y0 * k, y1 = baseline.y + g.y1 * k;
            UiVertex bl = base, br = base, tr = base, tl = base;
            bl.x = tl.x = x0;
            br.x = tr.x = x1;
            bl.y = br.y = y0;
            tl.y = tr.y = y1;
            // Positions grow upwards while v grows downwards, so the bottom corners take v1 and
            // the top ones v0; swapping them would draw the text upside down.
            bl.u = tl.u = g.u0;
            br.u = tr.u = g.u1;
            bl.v = br.v = g.v1;
            tl.v = tr.v = g.v0;
            list.AddQuad(bl, br, tr, tl);
        }
        pen += g.advance * k;
    }
    return pen;
}

int FontAtlas::PageWidth() {
    return PAGE_WIDTH;
}
int FontAtlas::PageHeight() {
    return State().page.height;
}
const std::vector<std::uint8_t>& FontAtlas::PagePixels() {
    return State().page.pixels;
}
std::uint32_t FontAtlas::PageRevision() {
    return State().revision;
}

// The index must be below the text's size on entry. It moves by at least one byte each call, which
// is what ends the callers' loops.
char32_t DecodeUtf8(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        // The mask keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop below
        // makes (3 << 6) | 0x29 = 0xE9.
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a lead of F8 and above.
        ++index;
        return U'\uFFFD';
    }
    // The sequence would run past the end. One byte is consumed, so each byte of a cut-off
    // character gives its own U+FFFD.
    if (index + extra >= text.size()) {
        ++index;
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(index + k);
        if ((c & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded by itself
            // next: C3 41 gives U+FFFD and then A.
            ++index;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    index += extra + 1;
    return cp;
}

} // namespace platform
