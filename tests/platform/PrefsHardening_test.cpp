// Hostile preference files and outside JSON: nesting deep enough to overflow a recursive walk,
// numbers out of range, FIFOs and links where prefs.json or its temp belongs, and file text that
// would drive a terminal.
#include "platform/content_json.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/stop_signal.h"
#include "support/ScratchFolder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Reads the whole file without newline translation; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// can be read back at once.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}
// A depth of 2 gives [[]], which is valid JSON at any depth above zero.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct HardeningPrefs : ::testing::Test {
    // Members are initialised in order of declaration, and path and victim are built from folder,
    // so folder has to stay first.
    std::string folder = testsupport::MakeScratchFolder();
    std::string path = folder + "/prefs.json";
    std::string victim = folder + "/VICTIM";
    void SetUp() override {
        platform::Log::SetQuiet(true);
        WriteFile(victim, "victim");
    }
    void TearDown() override { platform::Log::SetQuiet(false); }
    // Lists the copies the store has moved out of the way, found by prefix because the rest of the
    // name varies.
    std::vector<std::string> SetAside() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with("prefs.json.corrupt-"))
                out.push_back(e.path().string());
        return out;
    }
};

} // namespace

TEST(HardeningJson, OutsideJsonIsRefusedWithPathAndOffset) {
    struct Row {
        std::string text;
        std::string error; // "" = accepted
    };
    // 64 levels is the last depth accepted and 65 the first refused. Byte offsets count from 1: in
    // the 1e400 row byte 21 is the number's last digit, and in the next row byte 13 is the second
    // comma, where element 2 should start. The escape character in a key must appear in the
    // message as text.
    const Row rows[] = {
        {Nested(64), ""},
        {Nested(65), "JSON nested deeper than 64 levels"},
        {Nested(1'000'000), "JSON nested deeper than 64 levels"},
        {R"({"a": {"int": )" + Nested(100'000) + "}}", "JSON nested deeper than 64 levels"},
        {R"({"a": [1, {"b": 1e400}]})", "a[1].b: number overflow parsing '1e400' at byte 21"},
        {R"({"a": [1, 2,, 3]})", "a[2]: malformed JSON at byte 13"},
        {R"({"k\u001b[2J": tru})", "k\\x1b[2J: malformed JSON at byte"},
        {"", "malformed JSON at byte 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        nlohmann::json doc;
        std::string error = platform::ParseJsonBounded(row.text, doc);
        if (row.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            // Only the start is compared, so a row may leave out the tail of a message, such as
            // the offset.
            EXPECT_EQ(error.substr(0, row.error.size()), row.error) << error;
            EXPECT_TRUE(doc.is_null()) << "nothing is kept of a refused text";
        }
    }
}

TEST(HardeningJson, MessagesEscapeEveryByteOutsidePrintableAscii) {
    EXPECT_EQ(platform::EscapeForLog("Type\x1b[2J\x07\xc3\xa9 ok"),
              "Type\\x1b[2J\\x07\\xc3\\xa9 ok");
    // Newline and carriage return get their short forms and DEL the hex form. The two bytes of the
    // accented letter above are escaped one by one.
    EXPECT_EQ(platform::EscapeForLog("a\nb\rc\x7f"), "a\\nb\\rc\\x7f");
    platform::LogCapture log;
    // Quiet mode does not keep lines from the capture, which still has to receive this one.
    platform::Log::SetQuiet(true);
    platform::Log::Error("t", "name \x1b]0;owned\x07");
    platform::Log::SetQuiet(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].find('\x1b'), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("\\x1b]0;owned\\x07"), std::string::npos);
}

TEST_F(HardeningPrefs, TooDeepFileIsSetAsideWithItsBytesAndTheStoreStarts) {
    const std::string original = R"({"a":{"int":)" + Nested(100'000) + "}}";
    WriteFile(path, original);
    // The store reads its file in the constructor, so the capture must already be listening.
    platform::LogCapture log;
    platform::PrefsStore store(path);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.Contains("nested deeper than 64"));
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    store.SetInt("k", 1);
    EXPECT_TRUE(store.Flush().ok());
    // A second store on the same path shows that the value reached the disk and that the new file
    // parses.
    EXPECT_EQ(platform::PrefsStore(path).GetInt("k"), 1);
}

TEST_F(HardeningPrefs, LinksAndFifosAreNeitherReadNorReplaced) {
    struct Row {
        const char* name;
        bool fifo;
        const char* target; // for a link
    };
    const Row rows[] = {{"FIFO", true, nullptr},
                        {"link to a file", false, "VICTIM"},
                        {"dangling link", false, "nowhere"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the previous row's entry. For a link this deletes the link itself, so the victim
        // file stays.
        fs::remove(path);
        if (row.fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            fs::create_symlink(folder + "/" + row.target, path);
        // symlink_status looks at the link and not its target; status would report the target's
        // type, or not found for the dangling link.
        const auto kind = fs::symlink_status(path).type();
        platform::LogCapture log;
        platform::PrefsStore store(path); // must not block on the FIFO
        store.SetInt("k", 1);
        // The flush has to report failure, because the value cannot be saved without replacing
        // what is at the path.
        EXPECT_FALSE(store.Flush().ok());
        EXPECT_TRUE(log.Contains(path));
        EXPECT_EQ(fs::symlink_status(path).type(), kind);
        EXPECT_EQ(ReadFile(victim), "victim");
        EXPECT_TRUE(SetAside().empty()) << "only regular files are set aside";
    }
}

TEST_F(HardeningPrefs, PlantedTempLinkIsNotFollowed) {
    // The link sits at the name the store uses for its temporary file. Writing through it would
    // overwrite the victim.
    fs::create_symlink(victim, path + ".tmp");
    platform::PrefsStore store(path);
    store.SetInt("k", 7);
    ASSERT_TRUE(store.Flush().ok());
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_EQ(platform::PrefsStore(path).GetInt("k"), 7);
    // Had the planted link been renamed into place, the path would now be a link.
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
}

TEST(HardeningSignals, SecondStopSignalEndsTheProcessAtOnce) {
    // The threadsafe style runs the statement in a freshly started copy of the test program, so
    // the handlers and the signals never touch this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // raise returns only after the handler has run, so the flag can be read on the next line. Exit
    // code 3 means the first signal was not recorded and 0 that the second was survived; both
    // fail, since only death by SIGTERM matches.
    EXPECT_EXIT(
        {
            platform::InstallStopSignals();
            std::raise(SIGTERM);
            if (!platform::StopRequested()) std::_Exit(3);
            std::raise(SIGTERM); // the quit is stuck: this one ends it
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}
