// Resource paths, the per-type cache and the content faults of the asset library.
#include "platform/assets.h"

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::AssetLibrary;
using platform::ContentError;
using platform::ContentReader;

namespace {

// A minimal content type, with a number and an optional reference to another of its kind, serves
// to exercise the asset library without any game data. Tests write small JSON files into a scratch
// folder and load them by resource path. The library then calls the ReadContent overload below,
// which counts its calls, so a cache hit shows up as a read that did not happen. References are
// followed during the same load, which is how chains, dangling paths and cycles come to light.
struct Counter {
    int value = 0;
    std::shared_ptr<const Counter> next;
};
// Shared by the whole program run, so a test that counts reads sets it to zero first.
int reads = 0;
// Found through its Counter argument when the library loads that type. Done comes last because it
// rejects keys that nothing has asked for, such as the misspelt "valeu"; called earlier, it would
// refuse valid keys too.
void ReadContent(const ContentReader& r, Counter& out) {
    ++reads;
    r.Field("value", out.value);
    r.Optional("next", out.next);
    r.Done();
}

// Takes a resource path without its extension and creates the folders in between, so "A/first"
// becomes first.json inside A.
void Write(const std::string& root, const std::string& path, const std::string& text) {
    auto file = std::filesystem::path(root) / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a load can look for it.
    std::ofstream(file) << text;
}

} // namespace

TEST(AssetLibrary, ResourcePathRules) {
    struct Case {
        const char* path;
        bool valid;
    } cases[] = {{"Balance/BalanceSettings", true},
                 {"a.b-c_d/E9", true},
                 {"", false},
                 {"/abs", false},
                 {"a//b", false},
                 {"a/../b", false},
                 {"..", false},
                 {"a/./b", false},
                 {"a b", false},
                 {"a\\b", false},
                 {"trailing/", false}};
    // Dots are allowed inside a name, as in "a.b-c_d", but not as a whole segment. Empty segments
    // are refused wherever they fall: at the start, in the middle or at the end.
    for (const auto& c : cases) EXPECT_EQ(platform::IsValidResourcePath(c.path), c.valid) << c.path;
}

TEST(AssetLibrary, LoadsOncePerTypeAndFollowsReferences) {
    std::string root = testsupport::MakeScratchFolder();
    Write(root, "A/first", R"({"value": 1, "next": "A/second"})");
    // A reference may be a bare path, as in the first file, or an object with "$asset", as here;
    // both must lead to the same kind of load.
    Write(root, "A/second", R"({"value": 2, "next": {"$asset": "A/third"}})");
    Write(root, "A/third", R"({"value": 3})");
    AssetLibrary library(root);
    reads = 0;
    auto first = library.Load<Counter>("A/first");
    auto again = library.Load<Counter>("A/first");
    // Pointer equality: the second load hands back the cached object, not an equal copy. That
    // leaves three reads for three files.
    EXPECT_EQ(first, again);
    ASSERT_TRUE(first->next && first->next->next);
    EXPECT_EQ(first->next->next->value, 3);
    EXPECT_EQ(reads, 3);
}

TEST(AssetLibrary, FaultsNameFileAndPath) {
    std::string root = testsupport::MakeScratchFolder();
    Write(root, "bad_json", "{\"value\": ");
    Write(root, "bad_field", R"({"value": "x"})");
    Write(root, "unknown", R"({"value": 1, "valeu": 2})");
    Write(root, "dangling", R"({"value": 1, "next": "nowhere"})");
    Write(root, "cycle_a", R"({"value": 1, "next": "cycle_b"})");
    Write(root, "cycle_b", R"({"value": 1, "next": "cycle_a"})");
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"missing", "missing.json: missing asset"},
        {"bad_json", "bad_json.json: value: malformed JSON at byte"},
        {"bad_field", "bad_field.json: value: expected integer, got \"x\""},
        {"unknown", "unknown.json: valeu: unknown key"},
        {"dangling", "dangling.json: next: dangling resource path \"nowhere\""},
        {"cycle_a", "reference cycle: cycle_a -> cycle_b -> cycle_a"},
        {"../escape", "invalid resource path"},
    };
    for (const auto& c : cases) {
        // A new library for each case, so nothing cached or half loaded by an earlier fault can
        // affect the next.
        AssetLibrary library(root);
        // Opened before the load, because the fault must be logged as well as thrown, with the
        // same text in both.
        platform::LogCapture log;
        try {
            library.Load<Counter>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.path << ": " << e.what();
            EXPECT_TRUE(log.Contains(c.message)) << c.path;
        }
    }
}

TEST(Assets, ContentRootSwitchesTheLibrary) {
    std::string root = testsupport::MakeScratchFolder();
    Write(root, "only_here", R"({"value": 7})");
    unsigned before = platform::Assets::Generation();
    platform::Assets::SetContentRoot(root);
    // Only a change is required; the test assumes neither a direction nor a step size.
    EXPECT_NE(platform::Assets::Generation(), before);
    EXPECT_EQ(platform::Assets::ContentRoot(), root);
    EXPECT_EQ(platform::Assets::Load<Counter>("only_here")->value, 7);
}
