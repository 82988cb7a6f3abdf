// `quavelo content check` on the tutorial: the shipped folder passes, and each broken copy
// (the shipped content with one file replaced) fails naming the file and the field at fault.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Carries the result of one run of the content checker from RunCheck to the tests: the exit code
// and everything written to stderr. The first test runs it on the shipped folder, the second on
// patched copies of it. The code stays -1 unless the process exits normally, so a crash can't be
// taken for a pass (0) or a reported fault (1).
struct Check {
    int exitCode = -1;
    std::string err;
};

// The shell sends stderr to a file in the scratch folder, which is read back once the command has
// ended. Quotes keep paths with spaces in one piece.
Check RunCheck(const fs::path& dir, const fs::path& scratch) {
    const fs::path err = scratch / "check_err.txt";
    const std::string cmd = std::string(QUAVELO_BINARY_PATH) + " content check '" + dir.string() +
                            "' > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    Check c;
    // std::system returns a wait status, not the exit code, so the code has to be unpacked from
    // it.
    if (WIFEXITED(status)) c.exitCode = WEXITSTATUS(status);
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    c.err = ss.str();
    return c;
}

const fs::path CONTENT = fs::path(QUAVELO_TEST_DIR) / ".." / "content";
const fs::path FIXTURES = fs::path(QUAVELO_TEST_DIR) / "tutorial" / "fixtures";

} // namespace

TEST(TutorialContent, ShippedContentPassesTheCheck) {
    const fs::path scratch = testsupport::MakeScratchFolder();
    const Check c = RunCheck(CONTENT, scratch);
    EXPECT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(c.err.find("error:"), std::string::npos) << c.err;
    // Exit code 0 doesn't rule out warnings, so the text is searched as well.
    EXPECT_EQ(c.err.find("Tutorial"), std::string::npos) << "no tutorial warning either\n" << c.err;
}

TEST(TutorialContent, EachBrokenCopyFailsNamingTheFileAndTheField) {
    struct Case {
        const char* fixture;
        const char* file;
        std::vector<const char*> mentions;
    };
    const Case cases[] = {
        {"bad_duplicate_id",
         "Tutorial/TutorialData.json",
         {"tutorialID", "duplicate id ButtonUpgrade"}},
        {"bad_unknown_unlock",
         "Tutorial/TutorialData.json",
         {"finishExecutions[0].id", "unlocks BuyNewMap, which is not listed"}},
        {"bad_unqualified_wait",
         "Tutorial/TutorialData.json",
         {"startActions", "Quavelo.WaitForSecond", "DefaultTemplate.WaitForSecond"}},
        {"bad_missing_level_up",
         "Tutorial/TutorialData.json",
         {"no content for LevelUpNotification"}},
        {"bad_swipe_level", "Passages/passage_2.json", {"TargetLevel", "waits for level 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path scratch = testsupport::MakeScratchFolder();
        const fs::path copy = scratch / "content";
        fs::copy(CONTENT, copy, fs::copy_options::recursive);
        // The order matters: the full content goes in first and the fixture is laid over it.
        // Without overwrite_existing, the copy would throw on the file it is meant to replace.
        fs::copy(FIXTURES / c.fixture, copy,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const Check check = RunCheck(copy, scratch);
        EXPECT_EQ(check.exitCode, 1) << check.err;
        // The fault's line names the file and the field.
        bool named = false;
        std::istringstream lines(check.err);
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 matches only at the start of the line, so "error:" further
            // along doesn't count.
            if (line.rfind("error:", 0) != 0 || line.find(c.file) == std::string::npos) continue;
            bool all = true;
            for (const char* m : c.mentions) all = all && line.find(m) != std::string::npos;
            // One line must hold all the mentions; other error lines may stand beside it.
            named = named || all;
        }
        EXPECT_TRUE(named) << check.err;
    }
}
