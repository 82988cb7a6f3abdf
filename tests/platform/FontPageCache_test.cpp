// The kept glyph page: a second start reads what the first baked, bit for bit, and any file
// that is stale, cut short or damaged is baked around and rewritten, never drawn from.
#include "platform/font_page_cache.h"

#include "platform/font_atlas.h"
#include "platform/log.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::FontAtlas;
using platform::FontStyle;
using Source = platform::FontAtlas::PageSource;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Everything text layout and drawing read from the atlas, in one comparable value.
struct AtlasSnapshot {
    std::vector<std::uint8_t> pixels;
    int height = 0;
    std::vector<float> metrics;
    bool operator==(const AtlasSnapshot&) const = default;
};

AtlasSnapshot Snapshot() {
    AtlasSnapshot s;
    s.pixels = FontAtlas::PagePixels();
    s.height = FontAtlas::PageHeight();
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        s.metrics.push_back(FontAtlas::Ascent(style));
        s.metrics.push_back(FontAtlas::Descent(style));
        s.metrics.push_back(FontAtlas::LineHeight(style));
        // 0x4E2D is outside the set: the box.
        for (char32_t cp = 32; cp <= 0x4E2D; cp = cp == 255 ? 0x4E2D : cp + 1) {
            const platform::GlyphInfo& g = FontAtlas::Glyph(cp, style);
            s.metrics.insert(s.metrics.end(), {g.advance, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1,
                                               g.v1, g.present ? 1.0f : 0.0f});
        }
    }
    return s;
}

class FontPageCacheTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        folder = testsupport::MakeScratchFolder();
        path = platform::FontPageCachePath(folder);
        FontAtlas::SetCacheFolder(folder);
    }
    void TearDown() override {
        FontAtlas::SetCacheFolder(std::nullopt);
        FontAtlas::Unload();
        platform::Log::SetQuiet(false);
    }

    // A fresh bake with no cache involved: what every load must reproduce.
    static AtlasSnapshot Reference() {
        FontAtlas::SetCacheFolder(std::string());
        EXPECT_TRUE(FontAtlas::Load({}).ok());
        return Snapshot();
    }

    std::string folder, path;
};

TEST_F(FontPageCacheTest, SecondLoadReadsTheBakedPageBitForBit) {
    const AtlasSnapshot baked = Reference();
    FontAtlas::SetCacheFolder(folder);

    ASSERT_TRUE(FontAtlas::Load({}).ok());
    EXPECT_EQ(FontAtlas::LastPageSource(), Source::Baked);
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::uint32_t revision = FontAtlas::PageRevision();

    FontAtlas::Unload();
    ASSERT_TRUE(FontAtlas::Load({}).ok());
    EXPECT_EQ(FontAtlas::LastPageSource(), Source::Cache);
    EXPECT_TRUE(Snapshot() == baked);
    // The renderer uploads the page again after any load.
    EXPECT_NE(FontAtlas::PageRevision(), revision);
    // No temporary file is left beside the page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// Each file a start may find: it is never drawn from, the page is baked as if there were no
// file, the log says why, and the file is rewritten so the next start reads it.
TEST_F(FontPageCacheTest, StaleOrDamagedFileIsBakedAroundAndRewritten) {
    const AtlasSnapshot baked = Reference();
    FontAtlas::SetCacheFolder(folder);
    ASSERT_TRUE(FontAtlas::Load({}).ok());
    const std::string good = ReadBytes(path);
    ASSERT_GT(good.size(), 512u * 1024u);

    const auto flip = [](std::size_t at) {
        return [at](std::string& b) { b[at] = static_cast<char>(b[at] ^ 0x5A); };
    };
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"empty", [](std::string& b) { b.clear(); }, "unreadable (not a glyph page)"},
        {"not a page", [](std::string& b) { b = "hello, world"; }, "unreadable"},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, "unreadable"},
        {"one pixel changed", flip(good.size() - 100), "unreadable (checksum mismatch)"},
        {"metrics changed", flip(200), "unreadable (checksum mismatch)"},
        {"another format version", flip(8), "other fonts or settings"},
        {"another key", flip(12), "other fonts or settings"},
        {"bytes added", [](std::string& b) { b += "xx"; }, "unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        WriteBytes(path, bytes);
        platform::LogCapture log;
        FontAtlas::Unload();
        ASSERT_TRUE(FontAtlas::Load({}).ok());
        EXPECT_EQ(FontAtlas::LastPageSource(), Source::Baked);
        EXPECT_TRUE(Snapshot() == baked);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Count("font");
        EXPECT_EQ(ReadBytes(path), good);
    }
}

TEST_F(FontPageCacheTest, OtherFontsAreNotDrawnFromTheKeptPage) {
    ASSERT_TRUE(FontAtlas::Load({}).ok());
    const AtlasSnapshot regularFirst = Snapshot();
    // The same two files the other way round: each style must come from its own file.
    platform::FontFiles swapped;
    std::swap(swapped.regular, swapped.bold);
    platform::LogCapture log;
    ASSERT_TRUE(FontAtlas::Load(swapped).ok());
    EXPECT_EQ(FontAtlas::LastPageSource(), Source::Baked);
    EXPECT_TRUE(log.Contains("other fonts or settings"));
    EXPECT_FALSE(Snapshot() == regularFirst);
    EXPECT_GT(FontAtlas::MeasureWidth("abc", FontStyle::Regular, 40.0f),
              FontAtlas::MeasureWidth("abc", FontStyle::Bold, 40.0f));
}

TEST(FontPageKey, ChangesWithEitherFontsBytes) {
    const std::string a = "regular font bytes, long enough to span words";
    const std::string b = "bold font bytes";
    std::string c = a;
    c[20] = 'X';
    const std::uint64_t key = platform::FontPageKey(a, b);
    EXPECT_EQ(platform::FontPageKey(a, b), key);
    EXPECT_NE(platform::FontPageKey(b, a), key);
    EXPECT_NE(platform::FontPageKey(c, b), key);
    EXPECT_NE(platform::FontPageKey(a, b + '\0'), key);
    // Moving a byte from one file to the other is another pair of files.
    EXPECT_NE(platform::FontPageKey(a.substr(0, a.size() - 1), a.back() + b), key);
}

TEST_F(FontPageCacheTest, FolderThatCannotBeMadeOnlyCostsTheCache) {
    // A plain file where the folder should be: not even root can create a folder inside it.
    WriteBytes(folder + "/file", "x");
    FontAtlas::SetCacheFolder(folder + "/file/quavelo");
    platform::LogCapture log;
    ASSERT_TRUE(FontAtlas::Load({}).ok());
    EXPECT_EQ(FontAtlas::LastPageSource(), Source::Baked);
    EXPECT_TRUE(FontAtlas::Glyph(U'A', FontStyle::Regular).present);
    EXPECT_EQ(log.Count("glyph page not kept"), 1u);
    EXPECT_NE(log.Count("file/quavelo"), 0u);
}

TEST(FontCacheFolder, FollowsXdgCacheHomeThenHome) {
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto xdg = saved("XDG_CACHE_HOME"), home = saved("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    for (const Case& c : {
             Case{"/var/cache/me", "/home/me", "/var/cache/me/quavelo"},
             Case{"relative/cache", "/home/me", "/home/me/.cache/quavelo"},
             Case{"", "/home/me", "/home/me/.cache/quavelo"},
             Case{nullptr, "/home/me", "/home/me/.cache/quavelo"},
             Case{nullptr, nullptr, ""},
         }) {
        SCOPED_TRACE(c.expected);
        restore("XDG_CACHE_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(platform::DefaultFontCacheFolder(), c.expected);
    }
    restore("XDG_CACHE_HOME", xdg);
    restore("HOME", home);
}

} // namespace
