// Two games in one process on the real save files: what the first leaves on disk is what the
// second starts from, with the time between them as offline time; unreadable files are set
// aside untouched instead of being written over.
#include "economy/Purchases.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace idletest;
namespace fs = std::filesystem;

namespace {

// Runs the game against real files in the scratch folder, ends it with Restart and starts it again
// in the same process. Clearing the current store after the base SetUp is what sends saves to disk
// instead of to the harness's store. One test compares the second game with values noted from the
// first; the other damages the files between the two games and looks for the copies set aside.
class IdleRestart : public IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        ContinentStores::SetCurrent(nullptr); // the save files in the scratch folder
    }
    // Binary mode keeps every byte, so damaged files can be compared exactly. A file that cannot
    // be opened gives an empty string.
    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<fs::path> SetAside(const std::string& prefix) const {
        std::vector<fs::path> out;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test;
        // whatever follows the dash is left open.
        for (const auto& e : fs::directory_iterator(scratch))
            if (e.path().filename().string().rfind(prefix + ".dat.corrupt-", 0) == 0)
                out.push_back(e.path());
        return out;
    }
};

} // namespace

TEST_F(IdleRestart, SecondGameStartsWhereTheFirstStopped) {
    IdleGame& first = StartGame();
    first.controller->OpenWorldMap();
    first.Seconds(600, 1.0);
    ContinentComponent& c = first.Continent();
    c.ContinentDataController().LvlUp();
    c.ContinentDataController().LvlUp();
    ASSERT_TRUE(Purchases::BuyPassage(*c.ActivePassages().at(1)));
    // Copied out before Restart ends the first game, after which its references must not be used.
    const double money = first.Money();
    const int level = c.Record().Level;
    const double exp = c.Record().RemainingExp;
    Restart();

    EXPECT_TRUE(fs::exists(fs::path(scratch) / "World.dat"));
    EXPECT_TRUE(fs::exists(fs::path(scratch) / "Continent_continent_1.dat"));

    platform::ManualClock::Set(Utc(2030, 1, 1, 12));
    IdleGame& second = StartGame();
    ContinentComponent& d = second.Continent();
    // Equal to the last bit even after a long absence: time away is recorded as a span and not
    // added to the balance at the start.
    EXPECT_EQ(second.Money(), money);
    EXPECT_EQ(d.Record().Level, level);
    EXPECT_EQ(d.Record().RemainingExp, exp);
    ASSERT_EQ(d.ActivePassages().size(), 2u);
    EXPECT_TRUE(d.ActivePassages()[1]->Passage().IsBought);
    EXPECT_EQ(Modules::Saves::Saves::Doubloon().Value(), 0.0);
    // Quit 10 min after the 10:00 start, back at 12:00.
    EXPECT_EQ(d.Record().OfflineRewardTimeSpan, Minutes(110));
    second.controller->OpenWorldMap();
    second.Seconds(60, 1.0);
    EXPECT_GT(second.Money(), money);
}

TEST_F(IdleRestart, UnreadableSavesAreSetAsideNotOverwritten) {
    IdleGame& first = StartGame();
    first.controller->OpenWorldMap();
    first.Seconds(100, 1.0);
    Restart();
    std::string damaged[2];
    const char* names[2] = {"World", "Continent_continent_1"};
    for (int i = 0; i < 2; ++i) {
        const fs::path file = fs::path(scratch) / (std::string(names[i]) + ".dat");
        const std::string bytes = Read(file);
        ASSERT_GT(bytes.size(), 20u);
        // Half of a valid file is a realistic cut-off write, and it is kept in memory to compare
        // with the file set aside.
        damaged[i] = bytes.substr(0, bytes.size() / 2);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged[i];
        // With the backup left in place the game would have a second copy to read; removing it
        // leaves only the damaged file.
        fs::remove(fs::path(scratch) / (std::string(names[i]) + ".dat.bak"));
    }
    IdleGame& second = StartGame();
    EXPECT_EQ(second.Money(), 0.0);
    // Waits for one autosave, the moment when new data is written under the same names and could
    // destroy the damaged files.
    second.Seconds(ContinentsController::AUTOSAVE_STEP_SECONDS, 1.0);
    EXPECT_EQ(second.controller->AutosaveCount(), 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        auto aside = SetAside(names[i]);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Read(aside[0]), damaged[i]);
    }
}
