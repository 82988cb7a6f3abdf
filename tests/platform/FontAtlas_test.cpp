// The glyph atlas bakes the DejaVu SDF page headless and lays text out with real advances.
#include "platform/font_atlas.h"

#include "platform/log.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using platform::FontAtlas;
using platform::FontStyle;

// Gives each case a freshly loaded atlas with the default fonts. A failed ASSERT in SetUp makes
// gtest skip the test body, so the cases can read glyphs without checking the load again. The
// atlas is static state, which is why TearDown resets the cache folder for later tests.
class FontAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        // These cases check the bake itself (FontPageCache_test covers the kept page).
        FontAtlas::SetCacheFolder(std::string());
        auto r = FontAtlas::Load(platform::FontFiles{});
        ASSERT_TRUE(r.ok()) << r.error();
    }
    void TearDown() override { FontAtlas::SetCacheFolder(std::nullopt); }
};

TEST_F(FontAtlasTest, BakesAsciiAndLatin1InBothStyles) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        for (char32_t cp : {U'A', U'z', U'0', U'$', U'\u00E9', U'\u00DF', U'\u00AC'}) {
            const auto& g = FontAtlas::Glyph(cp, style);
            EXPECT_TRUE(g.present) << static_cast<unsigned>(cp);
            EXPECT_GT(g.advance, 0.0f);
            EXPECT_GT(g.x1, g.x0);
            EXPECT_GT(g.u1, g.u0);
            EXPECT_GT(g.v1, g.v0);
        }
        EXPECT_GT(FontAtlas::Ascent(style), 0.0f);
        EXPECT_LT(FontAtlas::Descent(style), 0.0f);
        // Descent is negative, being measured below the baseline, so subracting it adds the two
        // parts: 30 above and -10 below would make 40.
        EXPECT_NEAR(FontAtlas::Ascent(style) - FontAtlas::Descent(style), FontAtlas::BAKE_SIZE,
                    0.01f);
    }
    // The glyph's ink is inside the field: the centre of an 'l' is beyond the edge value.
    const auto& l = FontAtlas::Glyph(U'l', FontStyle::Regular);
    // Texture coordinates are fractions of the page, so their midpoint times the page size gives a
    // pixel: 0.25 and 0.27 on a page 1000 wide give column 260. The pixels are stored row by row,
    // one byte each, hence y * width + x below.
    const int x = static_cast<int>((l.u0 + l.u1) * 0.5f * FontAtlas::PageWidth());
    const int y = static_cast<int>((l.v0 + l.v1) * 0.5f * FontAtlas::PageHeight());
    EXPECT_GT(FontAtlas::PagePixels()[static_cast<std::size_t>(y) * FontAtlas::PageWidth() + x],
              FontAtlas::ON_EDGE);
}

TEST_F(FontAtlasTest, MissingCodepointDrawsABoxLoggedOnce) {
    platform::LogCapture capture;
    const auto& box = FontAtlas::Glyph(U'\u4E2D', FontStyle::Regular);
    // The second lookup is there for the log count: the same missing codepoint must not be
    // reported again.
    FontAtlas::Glyph(U'\u4E2D', FontStyle::Regular);
    EXPECT_FALSE(box.present);
    EXPECT_GT(box.x1, box.x0);
    // The box needs a width and an advance of its own, or the text after a missing character would
    // be drawn over it.
    EXPECT_GT(box.advance, 0.0f);
    EXPECT_EQ(capture.Count("U+4E2D"), 1u);
}

TEST_F(FontAtlasTest, MeasuresWithRealAdvancesAndScales) {
    const float narrow = FontAtlas::MeasureWidth("iiii", FontStyle::Regular, 40.0f);
    const float wide = FontAtlas::MeasureWidth("WWWW", FontStyle::Regular, 40.0f);
    EXPECT_GT(wide, narrow * 2.0f);
    // Width must grow in proportion to size, so doubling 40 to 80 doubles the result; rounding
    // advances to whole pixels would break this.
    EXPECT_NEAR(FontAtlas::MeasureWidth("1.5K", FontStyle::Bold, 80.0f),
                2.0f * FontAtlas::MeasureWidth("1.5K", FontStyle::Bold, 40.0f), 0.01f);
    EXPECT_GT(FontAtlas::MeasureWidth("abc", FontStyle::Bold, 40.0f),
              FontAtlas::MeasureWidth("abc", FontStyle::Regular, 40.0f));
}

TEST_F(FontAtlasTest, AppendRunEmitsOneGlyphQuadPerInkedCharacter) {
    platform::UiDrawList list;
    list.Reserve(16);
    // The space emits nothing but still moves the pen, so the returned advance must equal the
    // measured width of all three characters. The two letters give 2 * 4 vertices and 2 * 6
    // indices.
    const float advance = FontAtlas::AppendRun(list, "a b", FontStyle::Regular, 40.0f,
                                               {100.0f, 200.0f}, {1, 1, 1, 1});
    EXPECT_EQ(list.vertices().size(), 8u); // the space has no quad
    EXPECT_EQ(list.indices().size(), 12u);
    EXPECT_NEAR(advance, FontAtlas::MeasureWidth("a b", FontStyle::Regular, 40.0f), 0.01f);
    for (const auto& v : list.vertices()) {
        EXPECT_EQ(v.page, platform::UiPage::Glyph);
        // The pen starts at x = 100; the 5 units of slack allow for the distance field's padding,
        // which can reach left of the pen.
        EXPECT_GE(v.x, 95.0f);
    }
    // Bottom-left corner below the baseline only by the padding (no descender in 'a').
    EXPECT_GT(list.vertices()[0].y, 200.0f - FontAtlas::SDF_PADDING - 2.0f);
}

TEST(FontAtlas, MissingFontFileNamesTheFileAndThePackage) {
    platform::FontFiles files;
    // Only the bold path is changed, so one missing file is enough to fail the whole load.
    files.bold = "/nonexistent/DejaVuSans-Bold.ttf";
    const auto r = FontAtlas::Load(files);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_NE(r.error().find("fonts-dejavu-core"), std::string::npos);
}

TEST(DecodeUtf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // A valid sequence joins its payload bits: E2 82 AC gives 2, 02 and 2C, which make U+20AC. In
    // the last case the broken lead is replaced alone, 28 survives as '(', and the stray A1 gets
    // its own replacement.
    const std::array cases{
        Case{"A\xC3\xA9", {U'A', U'é'}},
        Case{"\xE2\x82\xAC", {U'€'}},
        Case{"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        Case{"\xC3", {U'\uFFFD'}},        // cut short
        Case{"\xFFx", {U'\uFFFD', U'x'}}, // not a lead byte
        Case{"\xE2\x28\xA1", {U'\uFFFD', U'(', U'\uFFFD'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The decoder moves i forward itself, so the loop has no step of its own. It ends only
        // because each call consumes at least one byte, even a malformed one.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(platform::DecodeUtf8(c.text, i));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

} // namespace
