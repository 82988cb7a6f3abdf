// The `quavelo --headless` start from the outside: the preference file a first start leaves,
// a second start on the same folder, determinism, a corrupt preference file, and a loading
// sequence that names an unknown scene.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Runs the built quavelo binary as a child process and judges it from outside, by exit code,
// captured stderr and the files it leaves on disk. RunQuavelo builds the shell command and fills a
// RunResult. The HeadlessStart fixture adds fixed start flags and a scratch folder, so a test
// names just a data folder and some extra flags. Tests that need different content copy the
// content folder into the scratch folder and change the copy. Order matters inside a test: data
// folders must be planted or removed before the run whose traces are checked.
struct RunResult {
    int exitCode = -1;
    std::string stderrText;
};

// A file that can't be opened gives an empty string, not an error. Where the text goes on to
// json::parse, that empty string throws and fails the test.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Callers quote paths inside args themselves, since args is pasted into the shell line as it is.
// The error file is wrapped in single quotes here, so its path must not contain one.
RunResult RunQuavelo(const std::string& args, const fs::path& errFile) {
    std::string cmd = std::string("TZ=UTC ") + QUAVELO_BINARY_PATH + " " + args + " 2> '" +
                      errFile.string() + "' > /dev/null";
    // std::system returns after the shell has ended, so the error file is complete when it is read
    // below.
    int status = std::system(cmd.c_str());
    RunResult r;
    // An exit code lies in 0 to 255, so -1 can't be mistaken for one. A shell that can't find the
    // binary exits 127 by itself, which shows up as an ordinary wrong exit code.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.stderrText = ReadText(errFile);
    return r;
}

// Expected values below depend on these flags: the tutorial keys on 120 frames, the boot line on
// seed 7, and LastActivityDateKey on the pinned time. Change them together.
const char* FIRST_START_FLAGS = "--headless --frames 120 --seed 7 --now 2024-05-01T12:00:00Z";

struct HeadlessStart : ::testing::Test {
    fs::path scratch;
    void SetUp() override { scratch = testsupport::MakeScratchFolder(); }
    // Runs within one test share stderr.txt, and the redirection truncates it at each start. That
    // loses nothing, because the text has already been copied into the returned RunResult.
    RunResult Run(const fs::path& data, const std::string& extra = "") {
        return RunQuavelo(std::string(FIRST_START_FLAGS) + " --data-dir '" + data.string() + "' " +
                              extra,
                          scratch / "stderr.txt");
    }
};

} // namespace

TEST_F(HeadlessStart, FirstStartWritesExactlyTheDefaultPreferences) {
    fs::path q = scratch / "q";
    RunResult r = Run(q);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The mask leaves the read, write and execute bits of owner, group and others, so the folder
    // must be exactly 0700. The test never creates it, so the mode comes from the game.
    EXPECT_EQ(fs::status(q).permissions() & fs::perms::all, fs::perms::owner_all);

    nlohmann::json prefs = nlohmann::json::parse(ReadText(q / "prefs.json"));
    // The comparison with this object is for equality, so an extra key in the file fails the test
    // just as a missing one does. Adding a preference that is written on a first start means
    // adding it here.
    const nlohmann::json expected = {
        {"BoughtPassagesCountKey", {{"int", 1}}},
        {"CurrentApplicationVersion", {{"string", "0.1.0"}}},
        {"CurrentApplicationVersionKey", {{"string", ""}}},
        {"CurrentContinentLevelKey", {{"int", 1}}},
        {"DynamicImprovePriceCoefKey", {{"float", 1.0}}},
        {"FirstApplicationStart", {{"int", 1}}},
        {"LastLocationKey", {{"string", "continent_1"}}},
        {"PrivacyPolicy", {{"int", 1}}},
        {"ShowFPSKey", {{"int", 1}}},
        {"SoundSetting", {{"int", 1}}},
        // The tutorial's first steps within 120 frames: the start completes at once and
        // unlocks the camera's trip to the first passage, whose arrival unlocks the welcome.
        {"TutorialCompletedKeyShowPassages", {{"int", 1}}},
        {"TutorialCompletedKeyStartGame", {{"int", 1}}},
        {"TutorialLockedKeyShowPassages", {{"int", 1}}},
        {"TutorialLockedKeyStartGame", {{"int", 1}}},
        {"TutorialLockedKeyWelcomeMessage", {{"int", 1}}},
        {"UpgradeAdsButtonsCountKey", {{"int", 3}}},
        {"VibrationSetting", {{"int", 0}}},
    };
    // This has to be an ASSERT: operator[] on a non-const json would insert a null for a missing
    // key, and reading that as a string throws.
    ASSERT_TRUE(prefs.contains("LastActivityDateKey"));
    std::string activity = prefs["LastActivityDateKey"]["string"];
    // The fraction of the second is left open, so the text is checked in parts: start, length and
    // offset. The length is 19 characters of date and time, the point, seven digits and six for
    // the offset, 33 in all.
    EXPECT_EQ(activity.rfind("2024-05-01T12:00:00.", 0), 0u) << activity;
    EXPECT_EQ(activity.size(), std::string("2024-05-01T12:00:00.0000000+00:00").size());
    EXPECT_EQ(activity.substr(activity.size() - 6), "+00:00");
    // The date can't be part of the exact comparison, so it is taken out once its parts are
    // checked.
    prefs.erase("LastActivityDateKey");
    EXPECT_EQ(prefs, expected);

    // The log tells the start-up story in order.
    const std::array<const char*, 10> story = {"Init DefaultTemplate.WaitOneFrame",
                                               "Do DefaultTemplate.WaitOneFrame",
                                               "Init DefaultTemplate.ShowPrivacyPolicy",
                                               "consent: accepted",
                                               "Do DefaultTemplate.LoadScene",
                                               "scene \"Main\" loaded",
                                               "haptics: initialise",
                                               "OnApplicationUpdated",
                                               "OnGameStarted",
                                               "flush"};
    std::size_t at = 0;
    for (const char* line : story) {
        // The search begins where the previous entry was found, so an entry that appears only
        // earlier in the log counts as missing. No entry is the beginning of another, so each
        // match lies further on than the last.
        std::size_t found = r.stderrText.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n"
                                            << r.stderrText;
        at = found;
    }
    // With position 0, rfind tests for a prefix: the boot line must be the very first output on
    // stderr.
    EXPECT_EQ(r.stderrText.rfind("I 0 boot: quavelo 0.1.0 seed 7 data-dir ", 0), 0u);
}

// The folder is kept between the two runs, which makes the second one a later start. The first
// run's log does contain OnApplicationUpdated, as the story above checks, so its absence here
// tells the two starts apart.
TEST_F(HeadlessStart, SecondStartKeepsVibrationOffAndIsNoUpdate) {
    fs::path q = scratch / "q";
    ASSERT_EQ(Run(q).exitCode, 0);
    RunResult second = Run(q);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(second.stderrText.find("OnApplicationUpdated"), std::string::npos);
    nlohmann::json prefs = nlohmann::json::parse(ReadText(q / "prefs.json"));
    EXPECT_EQ(prefs["VibrationSetting"], (nlohmann::json{{"int", 0}}));
}

// 25 and 26 lie on either side of the boundary. Two separate folders are used so that the key
// stored by the first run can't show up in the second.
TEST_F(HeadlessStart, OldOsMarksVibrationUnavailable) {
    fs::path q = scratch / "old";
    ASSERT_EQ(Run(q, "--os-api-level 25").exitCode, 0);
    nlohmann::json prefs = nlohmann::json::parse(ReadText(q / "prefs.json"));
    EXPECT_EQ(prefs["VibrationNotAvailableKey"], (nlohmann::json{{"int", 1}}));

    fs::path n = scratch / "new";
    ASSERT_EQ(Run(n, "--os-api-level 26").exitCode, 0);
    EXPECT_FALSE(
        nlohmann::json::parse(ReadText(n / "prefs.json")).contains("VibrationNotAvailableKey"));
}

TEST_F(HeadlessStart, SameFlagsGiveIdenticalLogsAndPreferences) {
    std::string logs[2], prefs[2];
    for (int i = 0; i < 2; ++i) {
        // Both rounds use the same path because the boot line prints the data folder, and
        // different names would make the logs differ. Removing the folder makes round two a first
        // start again; in round one there is nothing to remove.
        fs::path q = scratch / "q";
        fs::remove_all(q);
        RunResult r = Run(q);
        ASSERT_EQ(r.exitCode, 0);
        logs[i] = r.stderrText;
        prefs[i] = ReadText(q / "prefs.json");
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(prefs[0], prefs[1]);
}

TEST_F(HeadlessStart, CorruptPreferenceFileIsSetAsideAndDefaultsWritten) {
    fs::path c = scratch / "c";
    fs::create_directories(c);
    const std::string bad = "{\"SoundSetting\":";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the game starts.
    std::ofstream(c / "prefs.json", std::ios::binary) << bad;
    RunResult r = Run(c);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find("prefs.json.corrupt-"), std::string::npos);
    // The suffix after the dash isn't known here, so the folder is searched by prefix. Exactly one
    // file must match, and it must hold the original bytes.
    int corrupt = 0;
    for (const auto& e : fs::directory_iterator(c)) {
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            ++corrupt;
            EXPECT_EQ(ReadText(e.path()), bad);
        }
    }
    EXPECT_EQ(corrupt, 1);
    nlohmann::json prefs = nlohmann::json::parse(ReadText(c / "prefs.json"));
    EXPECT_EQ(prefs["SoundSetting"], (nlohmann::json{{"int", 1}}));
    EXPECT_EQ(prefs["LastLocationKey"], (nlohmann::json{{"string", "continent_1"}}));
}

// Main follows the unknown scene in the list, so a player that skipped the bad step could still
// start the game. The missing OnGameStarted shows that it stopped instead.
TEST_F(HeadlessStart, UnknownSceneInTheLoadingSequenceExitsOne) {
    fs::path content = scratch / "content";
    fs::copy(fs::path(QUAVELO_TEST_DIR) / ".." / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "Loading" / "LoadingSequence.json", std::ios::trunc)
        << R"({"sequences": [{"$type": "DefaultTemplate.LoadScene", "scene": "NoSuchScene"},
                              {"$type": "DefaultTemplate.LoadScene", "scene": "Main"}]})";
    RunResult r = Run(scratch / "d", "--content-dir '" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("NoSuchScene"), std::string::npos) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("OnGameStarted"), std::string::npos);
}

// Usage errors have their own exit code: 2 here, against 1 for content that is refused.
TEST(CommandLine, UsageErrorsExitTwo) {
    const fs::path err = fs::path(testsupport::MakeScratchFolder()) / "err.txt";
    EXPECT_EQ(RunQuavelo("--no-such-flag", err).exitCode, 2);
    EXPECT_EQ(RunQuavelo("--headless --frames -5", err).exitCode, 2);
    EXPECT_EQ(RunQuavelo("--headless --frames 1 --now yesterday", err).exitCode, 2);
    EXPECT_EQ(RunQuavelo("--help", err).exitCode, 0);
}

// The game and `content check` run one validation: what the check refuses, the game refuses to
// start on, with the same message and exit 1, before anything is written.
TEST_F(HeadlessStart, HardeningStartRefusesContentTheCheckRefuses) {
    struct Row {
        const char* name;
        const char* file;
        // An empty function means that the file is deleted instead of edited.
        std::function<std::string(std::string)> edit; // of the file's text
        // Only a part of the message. It must appear in the stderr of both the check and the
        // start.
        const char* message;
    };
    // Replaces the first occurrence. If the searched text is gone from the content file, the test
    // fails here and says which text, instead of running on unedited content. The returned lambda
    // keeps the two pointers, so pass string literals, which outlive it.
    auto replace = [](const char* from, const char* to) {
        return [=](std::string text) {
            const auto at = text.find(from);
            // An ASSERT would not compile here, since it returns without a value and this lambda
            // returns a string.
            EXPECT_NE(at, std::string::npos) << from;
            return at == std::string::npos ? text : text.replace(at, std::strlen(from), to);
        };
    };
    // The edits are small on purpose. 1e400, for example, is well-formed JSON but lies above the
    // largest double, about 1.8e308, and the last row only swaps two letters of a key.
    const Row rows[] = {
        {"missing palette", "render/palette.json", nullptr, "palette.json: missing asset"},
        {"truncated loading sequence", "Loading/LoadingSequence.json",
         [](std::string text) { return text.substr(0, text.size() / 2); }, "malformed JSON"},
        {"missing continent map", "scenes/ContinentMap.json", nullptr,
         "ContinentMap.json: missing asset"},
        {"price out of the double range", "Passages/passage_2.json",
         replace("\"priceBase\": 150", "\"priceBase\": 1e400"),
         "priceBase: number overflow parsing '1e400'"},
        {"continent opening after itself", "Continents/continent_2.json",
         replace("\"previousContinentId\": \"continent_1\"",
                 "\"previousContinentId\": \"continent_2\""),
         "previousContinentId: expected a continent listed before this one"},
        {"a sound cue with an unknown key", "audio/cues.json",
         replace("\"gain\": 0.35,", "\"gian\": 0.35,"), "cues.tap.gian: unknown key"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path content = scratch / "content";
        // A fresh copy per row, so that the edit of one row can't cause the refusal seen in the
        // next.
        fs::remove_all(content);
        fs::copy(fs::path(QUAVELO_TEST_DIR) / ".." / "content", content,
                 fs::copy_options::recursive);
        if (row.edit) {
            // The text is read before the file is opened for writing, because opening with trunc
            // empties it.
            const std::string edited = row.edit(ReadText(content / row.file));
            std::ofstream(content / row.file, std::ios::trunc) << edited;
        } else
            fs::remove(content / row.file);
        RunResult check = RunQuavelo("content check '" + content.string() + "'", scratch / "c.txt");
        const fs::path data = scratch / "data";
        // Cleared per row so that a prefs.json found afterwards can only come from this start.
        fs::remove_all(data);
        RunResult start = Run(data, "--content-dir '" + content.string() + "'");
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(start.exitCode, 1);
        EXPECT_NE(check.stderrText.find(row.message), std::string::npos) << check.stderrText;
        EXPECT_NE(start.stderrText.find(row.message), std::string::npos) << start.stderrText;
        EXPECT_FALSE(fs::exists(data / "prefs.json")) << "nothing written on refused content";
    }
}

// A data folder planted with hostile files: the game still starts and quits normally, never
// follows a link, never blocks on a FIFO.
TEST_F(HeadlessStart, HardeningHostileDataFolderStartsAndLeavesVictimsAlone) {
    const fs::path d = scratch / "hostile";
    fs::create_directories(d);
    std::ofstream(scratch / "VICTIM") << "victim";
    // The links carry the names of temporary files beside World.dat and prefs.json. Writing
    // through one of them would change VICTIM, whose text is compared after the run.
    fs::create_symlink(scratch / "VICTIM", d / "World.dat.tmp");
    fs::create_symlink(scratch / "VICTIM", d / "prefs.json.tmp");
    // Opening a FIFO for reading normally waits for a writer, and there is none. RunQuavelo waits
    // for the child, so a game that blocked here would hang the test.
    ASSERT_EQ(::mkfifo((d / "Continent_continent_1.dat").c_str(), 0600), 0);
    // The brackets balance, so the text is well-formed JSON; it is the 100000 levels of nesting
    // that must send it aside.
    const std::string deep =
        R"({"a":{"int":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    std::ofstream(d / "prefs.json") << deep;
    RunResult r =
        RunQuavelo("--headless --frames 60 --data-dir '" + d.string() + "'", scratch / "h.txt");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(ReadText(scratch / "VICTIM"), "victim");
    EXPECT_NE(r.stderrText.find("Continent_continent_1.dat: is not a regular file"),
              std::string::npos)
        << r.stderrText;
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(d))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-"))
            setAside = ReadText(e.path()) == deep;
    EXPECT_TRUE(setAside) << "the too-deep prefs.json is kept aside byte for byte";
}
