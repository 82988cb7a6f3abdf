// The preference store on disk: bit-exact round trips, refusal of non-finite floats, damaged
// files and entries set aside, and flushes that fail without harming the old file.
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using platform::PrefsStore;

namespace {

// Gives each test its own scratch folder with a known preference path in it, a pinned clock and a
// quiet log. The helpers plant files and read them back without going through PrefsStore, so tests
// can check the exact bytes, the folder's contents and whether the file was replaced.
struct PrefsFixture : ::testing::Test {
    std::string folder = testsupport::MakeScratchFolder();
    // Members are initialised in order of declaration, so folder must stay above path.
    std::string path = folder + "/prefs.json";

    void SetUp() override {
        // Set-aside names carry the UTC time: pin it so they are known.
        platform::WallClock::Pin(*platform::DateTime::ParseIso8601("2024-05-01T12:00:00Z"));
        platform::Log::SetQuiet(true);
    }
    void TearDown() override {
        // The fault and the pinned clock live outside the fixture. TearDown also runs after a
        // fatal assertion, so a test that stops early does not pass them on to the next one.
        platform::ClearAtomicWriteFault();
        platform::WallClock::Unpin();
    }

    void WriteRaw(const std::string& file, const std::string& bytes) const {
        // A fatal assertion leaves only this helper; the calling test carries on. It also requires
        // the function to return void.
        ASSERT_TRUE(platform::WriteFileAtomically(file, bytes).ok());
    }
    std::string ReadRaw(const std::string& file) const {
        std::string bytes;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is
        // recorded and the bytes are returned as they are.
        EXPECT_TRUE(platform::ReadWholeFile(file, bytes).ok()) << file;
        return bytes;
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        // Directory iteration has no defined order, so the names are sorted to make whole-list
        // comparisons possible.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Tells a replaced file from an untouched one even when the contents are equal: a new file
    // renamed over the old one brings a different inode number.
    ino_t Inode() const {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    }
};

using PrefsStoreFile = PrefsFixture;

} // namespace

TEST_F(PrefsStoreFile, EveryTypeRoundTripsBitExact) {
    const std::vector<std::int32_t> ints = {0, 1, -1, INT32_MAX, INT32_MIN};
    // These include negative zero, the largest and smallest magnitudes, and a subnormal. 16777217
    // is 2^24 + 1, which a float cannot hold, so the literal itself is already rounded before it
    // is stored.
    const std::vector<float> floats = {0.0f,    -0.0f,    0.1f,     1.0f,         -3.75f,
                                       FLT_MAX, -FLT_MAX, FLT_MIN,  FLT_TRUE_MIN, 16777217.0f,
                                       1e-30f,  3.4e38f,  1.0f / 3, 123456.789f};
    // The explicit length 10 keeps the text after the embedded zero byte, which would otherwise
    // end the string at "nul".
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "quote \" and \\ backslash",
                                              "line\nbreak\ttab",
                                              "caf\xc3\xa9 \xe2\x82\xac",
                                              std::string("nul\0inside", 10)};
    {
        PrefsStore store(path);
        for (std::size_t i = 0; i < ints.size(); ++i)
            store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), floats[i]));
        for (std::size_t i = 0; i < strings.size(); ++i)
            ASSERT_TRUE(store.SetString("s" + std::to_string(i), strings[i]));
        ASSERT_TRUE(store.Flush().ok());
    }
    PrefsStore reloaded(path);
    // Loading alone must not count as a change.
    EXPECT_FALSE(reloaded.IsDirty());
    // The fallback 42 is not among the stored values, so a missing key cannot pass as a match. The
    // float loop relies on the same.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(reloaded.GetInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float got = reloaded.GetFloat("f" + std::to_string(i), 42.0f);
        // Compared as bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i << " " << floats[i] << " read back as " << got;
    }
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(reloaded.GetString("s" + std::to_string(i), "fallback"), strings[i]);
}

TEST_F(PrefsStoreFile, FileHoldsOneTaggedObjectPerKey) {
    PrefsStore store(path);
    store.SetInt("SoundSetting", 1);
    ASSERT_TRUE(store.SetFloat("Coef", 1.0f));
    ASSERT_TRUE(store.SetString("Last", "continent_1"));
    ASSERT_TRUE(store.Flush().ok());
    // Comparing parsed documents ignores spacing and key order.
    const auto doc = nlohmann::json::parse(ReadRaw(path));
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"Coef":{"float":1.0},"Last":{"string":"continent_1"},
                                             "SoundSetting":{"int":1}})"));
    // The parsed comparison treats 1 and 1.0 as equal numbers, so the raw text is searched to make
    // sure the float keeps its decimal point.
    EXPECT_NE(ReadRaw(path).find(R"({"float":1.0})"), std::string::npos);
}

TEST_F(PrefsStoreFile, FlushWritesOnlyWhenSomethingChanged) {
    PrefsStore store(path);
    EXPECT_TRUE(store.Flush().ok());
    EXPECT_FALSE(platform::FileExists(path)) << "an untouched empty store writes nothing";
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush().ok());
    // Remembered so the next two flushes can be told apart: a clean one must leave this inode, a
    // changed one must replace it.
    const ino_t first = Inode();
    EXPECT_TRUE(store.Flush().ok());
    EXPECT_EQ(Inode(), first) << "a clean store must not rewrite the file";
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Flush().ok());
    EXPECT_NE(Inode(), first);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"}) << "no temp file remains";
}

TEST_F(PrefsStoreFile, DeletedKeysStayDeleted) {
    {
        PrefsStore store(path);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        ASSERT_TRUE(store.Flush().ok());
        store.DeleteKey("drop");
        // Deleting an absent key is harmless and does not disturb the pending deletion of "drop".
        store.DeleteKey("never-there");
        ASSERT_TRUE(store.Flush().ok());
    }
    {
        PrefsStore store(path);
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("drop"));
        store.DeleteAll();
        ASSERT_TRUE(store.Flush().ok());
    }
    // A third store reads from disk, so this shows that DeleteAll reached the file and not just
    // memory.
    EXPECT_EQ(PrefsStore(path).Count(), 0u);
}

TEST_F(PrefsStoreFile, LeftoverTempFileIsNeverRead) {
    WriteRaw(path, R"({"a":{"int":1}})");
    // The temp file is valid JSON with a different "a" and an extra "b", so reading or merging it
    // would show in either check.
    WriteRaw(path + ".tmp", R"({"a":{"int":999},"b":{"int":2}})");
    PrefsStore store(path);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PrefsStoreFile, InstanceOpensDataFolderAndResetRereads) {
    // The data path has to be set before the shared instance is opened, because the instance takes
    // its file location from it.
    platform::Application::SetPersistentDataPath(folder);
    PrefsStore::Instance().SetInt("x", 5);
    EXPECT_EQ(PrefsStore::Instance().Path(), path);
    ASSERT_TRUE(PrefsStore::Instance().Flush().ok());
    PrefsStore::Instance().SetInt("x", 6); // not flushed: lost on reset, as after a crash
    // Drops the instance without saving, so the next Instance() call reads 5 from disk and not the
    // pending 6.
    PrefsStore::ResetInstance();
    EXPECT_EQ(PrefsStore::Instance().GetInt("x"), 5);
}

// Non-finite floats cannot be written as JSON; they must leave the store untouched.
TEST_F(PrefsStoreFile, SetFloatRefusesNonFinite) {
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (const float value : cases) {
        PrefsStore store(path);
        // A flushed value comes first so the store is clean, and any dirty flag afterwards can
        // only come from a refused call.
        ASSERT_TRUE(store.SetFloat("f", 2.5f));
        ASSERT_TRUE(store.Flush().ok());
        platform::LogCapture log;
        EXPECT_FALSE(store.SetFloat("f", value));
        // A refused value must not create a key either, so this one uses a name that does not
        // exist yet.
        EXPECT_FALSE(store.SetFloat("other", value));
        EXPECT_EQ(store.GetFloat("f"), 2.5f) << value;
        EXPECT_FALSE(store.HasKey("other"));
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(log.Contains("non-finite")) << value;
    }
    EXPECT_EQ(PrefsStore(path).GetFloat("f"), 2.5f);
}

TEST_F(PrefsStoreFile, TypedGetterOnAnotherTypeGivesFallbackAndLogs) {
    // The entry "u" carries a tag the store does not know. It loads without trouble, but asking
    // for it as an int counts as a mismatch.
    WriteRaw(path, R"({"i":{"int":7},"f":{"float":1.5},"s":{"string":"x"},"u":{"date":"?"}})");
    PrefsStore store(path);
    platform::LogCapture log;
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "fb"), "fb");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "fb"), "fb");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("u", -1), -1);
    // One line for each of the seven mismatched reads above, the unknown tag included.
    EXPECT_EQ(log.Count("using the fallback"), 7u);
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(log.Count("using the fallback"), 7u) << "an absent key is not an error";
}

TEST_F(PrefsStoreFile, UnknownTypeTagIsKeptVerbatim) {
    WriteRaw(path, R"({"later":{"date":{"ticks":[1,2,3],"kind":"utc"}},"n":{"int":1}})");
    {
        PrefsStore store(path);
        EXPECT_EQ(store.TypeOf("later"), PrefsStore::EntryType::Unknown);
        // The change to another key forces a rewrite of the file, which has to carry the unknown
        // entry along unchanged.
        store.SetInt("n", 2);
        ASSERT_TRUE(store.Flush().ok());
    }
    const auto doc = nlohmann::json::parse(ReadRaw(path));
    EXPECT_EQ(doc["later"], nlohmann::json::parse(R"({"date":{"ticks":[1,2,3],"kind":"utc"}})"));
    EXPECT_EQ(doc["n"]["int"], 2);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"}) << "nothing was set aside";
}

TEST_F(PrefsStoreFile, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    // Covers cut-off JSON, empty and blank files, valid JSON whose top level is not an object, raw
    // bytes, and text after a complete object. The explicit length 12 is needed because the raw
    // bytes begin with a zero, which would otherwise give an empty string.
    const std::string cases[] = {R"({"SoundSetting":)",
                                 "",
                                 "   ",
                                 "[1,2,3]",
                                 R"("just text")",
                                 "null",
                                 "42",
                                 std::string("\x00\xff\xfe garbage", 12),
                                 R"({"a":{"int":1}} trailing)"};
    for (const auto& bytes : cases) {
        // Each round starts in an empty folder. A set-aside file left from the round before would
        // push the new one to a numbered name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteRaw(path, bytes);
        platform::LogCapture log;
        PrefsStore store(path);
        EXPECT_EQ(store.Count(), 0u) << bytes;
        // Built from the pinned clock: 2024-05-01T12:00:00Z becomes 20240501T120000Z.
        const std::string aside = path + ".corrupt-20240501T120000Z";
        EXPECT_EQ(ReadRaw(aside), bytes) << "the original bytes are kept";
        // A file that cannot be used as a whole is moved away, not copied, so the path is free
        // until the next flush.
        EXPECT_FALSE(platform::FileExists(path));
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-20240501T120000Z")) << bytes;
        store.SetInt("SoundSetting", 1);
        ASSERT_TRUE(store.Flush().ok());
        EXPECT_EQ(PrefsStore(path).GetInt("SoundSetting"), 1);
    }
}

TEST_F(PrefsStoreFile, SetAsideNameTakesNextFreeSuffix) {
    for (int round = 0; round < 3; ++round) {
        WriteRaw(path, "broken " + std::to_string(round));
        // Constructing the store is enough to set the broken file aside. With the clock pinned,
        // all three rounds want the same name, so the second and third take -1 and -2.
        PrefsStore store(path);
    }
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"prefs.json.corrupt-20240501T120000Z",
                                                         "prefs.json.corrupt-20240501T120000Z-1",
                                                         "prefs.json.corrupt-20240501T120000Z-2"}));
    EXPECT_EQ(ReadRaw(path + ".corrupt-20240501T120000Z-2"), "broken 2");
}

// Entries the store cannot take are dropped one by one; the good ones survive.
TEST_F(PrefsStoreFile, EntryItCannotTakeIsDroppedAfterCopyingFileAside) {
    // The two large ints are one past each end of the 32-bit range, and 1e39 exceeds the largest
    // float, about 3.4e38. The rest are values of the wrong kind for their tag, entries that are
    // not objects, an object with no tag, and one with two.
    const char* bad[] = {R"({"int":1.5})",
                         R"({"int":2147483648})",
                         R"({"int":-2147483649})",
                         R"({"int":"7"})",
                         R"({"float":"1.0"})",
                         R"({"float":1e39})",
                         R"({"float":-1e300})",
                         R"({"float":null})",
                         R"({"string":5})",
                         R"({"string":null})",
                         R"(5)",
                         R"("text")",
                         R"({})",
                         R"({"int":1,"float":2})",
                         R"([{"int":1}])"};
    for (const char* entry : bad) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The bad entry sits between two good ones, so the test also shows that loading continues
        // after it.
        const std::string original =
            std::string(R"({"good":{"int":3},"bad":)") + entry + R"(,"fine":{"string":"s"}})";
        WriteRaw(path, original);
        platform::LogCapture log;
        PrefsStore store(path);
        EXPECT_FALSE(store.HasKey("bad")) << entry;
        EXPECT_EQ(store.GetInt("good"), 3) << entry;
        EXPECT_EQ(store.GetString("fine"), "s") << entry;
        EXPECT_TRUE(log.Contains("dropped entry \"bad\"")) << entry;
        // Here the original is copied and stays in place, unlike a file that is damaged as a
        // whole, which is moved.
        EXPECT_EQ(ReadRaw(path + ".corrupt-20240501T120000Z"), original) << entry;
        EXPECT_EQ(ReadRaw(path), original) << "nothing is rewritten before a flush";
        ASSERT_TRUE(store.Flush().ok()) << entry;
        EXPECT_FALSE(PrefsStore(path).HasKey("bad"));
    }
}

TEST_F(PrefsStoreFile, SeveralBadEntriesMakeOneCopy) {
    const std::string original =
        R"({"a":{"int":1.5},"b":{"float":"x"},"c":{"string":1},"d":{"int":4}})";
    WriteRaw(path, original);
    platform::LogCapture log;
    {
        PrefsStore store(path);
        // Only "d" survives; a, b and c are each logged, but they share a single copy.
        EXPECT_EQ(store.Count(), 1u);
        EXPECT_EQ(log.Count("dropped entry"), 3u);
        EXPECT_EQ(log.Count("copied the original aside"), 1u);
        // No value was set, yet this flush must rewrite the file: dropping entries counts as a
        // change. Otherwise the next open would meet the same bad entries and make another copy.
        ASSERT_TRUE(store.Flush().ok());
    }
    PrefsStore again(path);
    // The capture is still open from before the first store, so a count of 1 means the second open
    // added nothing.
    EXPECT_EQ(log.Count("copied the original aside"), 1u) << "the cleaned file needs no copy";
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"prefs.json", "prefs.json.corrupt-20240501T120000Z"}));
    EXPECT_EQ(ReadRaw(path + ".corrupt-20240501T120000Z"), original);
}

// A folder where the temp file belongs makes open() fail for any user, root included.
TEST_F(PrefsStoreFile, FailedFlushLeavesOldFileAndRetriesLater) {
    PrefsStore store(path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush().ok());
    // Taken after the first good flush, as the content the failed one must leave behind.
    const std::string before = ReadRaw(path);

    fs::create_directory(path + ".tmp");
    store.SetInt("a", 2);
    store.SetInt("b", 3);
    platform::LogCapture log;
    const platform::Result failed = store.Flush();
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find(path + ".tmp"), std::string::npos) << failed.error();
    EXPECT_TRUE(log.Contains(path + ".tmp")) << "the log names the file";
    EXPECT_TRUE(log.Contains("Is a directory")) << "and the reason";
    EXPECT_EQ(ReadRaw(path), before) << "the old file is byte-identical";
    // The changes stay pending after the failure, which is what makes the later retry write them
    // without setting them again.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(platform::IsDirectory(path + ".tmp")) << "someone else's folder is left alone";

    // Removes the obstacle only. Both values then reach the disk from the store's memory.
    fs::remove(path + ".tmp");
    ASSERT_TRUE(store.Flush().ok());
    PrefsStore reloaded(path);
    EXPECT_EQ(reloaded.GetInt("a"), 2);
    EXPECT_EQ(reloaded.GetInt("b"), 3);
}

// Whatever step of a write breaks, the next start reads the complete old or new content.
TEST_F(PrefsStoreFile, InjectedWriteFaultsKeepOldOrNewContent) {
    using Step = platform::AtomicWriteStep;
    struct Case {
        Step step;
        int error;
        // Whether a reader finds the new content after the fault, even though the flush reports
        // failure.
        bool newContentInPlace;
    };
    // The first four steps fail before the new file has taken the old one's place, so the old
    // content stays. Syncing the folder comes after the rename, so there the new content is
    // already visible.
    const Case cases[] = {{Step::Write, ENOSPC, false},
                          {Step::Fsync, EIO, false},
                          {Step::Close, EIO, false},
                          {Step::Rename, EXDEV, false},
                          {Step::FsyncFolder, EIO, true}};
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        PrefsStore store(path);
        // Old values are 0 to 19 and new ones 100 to 119. The ranges do not overlap, so a mixture
        // of the two files would be noticed.
        for (int i = 0; i < 20; ++i) store.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store.Flush().ok());
        for (int i = 0; i < 20; ++i) store.SetInt("k" + std::to_string(i), 100 + i);
        ASSERT_TRUE(store.SetString("added", std::string(5000, 'x')));

        // Armed only after the first flush, which would otherwise use up the fault.
        platform::InjectAtomicWriteFault(c.step, c.error);
        platform::LogCapture log;
        EXPECT_FALSE(store.Flush().ok()) << static_cast<int>(c.step);
        EXPECT_TRUE(log.Contains(std::strerror(c.error))) << static_cast<int>(c.step);
        // Holds for the folder sync as well: the new file is in place, but the store still treats
        // the write as unfinished.
        EXPECT_TRUE(store.IsDirty());
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"prefs.json"})
            << "temp removed, step " << static_cast<int>(c.step);

        // Opened while the first store still holds unsaved changes, so it sees only what a restart
        // would find on disk.
        PrefsStore reloaded(path);
        // Picks the expected set: k7 must read 7 when the old file remains and 107 when the new
        // one is in place.
        const int base = c.newContentInPlace ? 100 : 0;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(reloaded.GetInt("k" + std::to_string(i), -1), base + i)
                << "step " << static_cast<int>(c.step);
        EXPECT_EQ(reloaded.HasKey("added"), c.newContentInPlace);

        ASSERT_TRUE(store.Flush().ok()) << "the fault fires once; the retry succeeds";
        // The last key was set to 100 + 19, so 119 shows that the retry wrote the new content in
        // full.
        EXPECT_EQ(PrefsStore(path).GetInt("k19"), 119);
    }
}
