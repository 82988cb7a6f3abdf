// The tutorial from the outside, through `quavelo --headless`: a fresh player following only the
// hands reaches the world map; --skip-tutorials writes the completions and nothing else; a kill
// right after a completion resumes with its successor, and a kill inside any step resumes that
// step with only hands to follow; returning players from before the tutorial, or from the
// older tutorial, are let through at once.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    int signal = 0;
    std::string log;
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::string JOURNEY = std::string(QUAVELO_TEST_DIR) + "/fixtures/tutorial/fresh_player.json";

struct TutorialRuns : ::testing::Test {
    fs::path scratch;
    void SetUp() override { scratch = testsupport::MakeScratchFolder(); }

    // `env`: extra variables for the run, "NAME=value " each.
    RunResult Quavelo(const fs::path& data, const std::string& args, const std::string& env = "") {
        const fs::path err = scratch / "stderr.txt";
        const std::string cmd = "TZ=UTC " + env + QUAVELO_BINARY_PATH +
                                " --headless --seed 1 --now 2030-01-01T10:00:00Z --data-dir '" +
                                data.string() + "' " + args + " 2> '" + err.string() +
                                "' > /dev/null";
        const int status = std::system(cmd.c_str());
        RunResult r;
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        // The shell reports a child killed by a signal as 128 + the signal.
        if (r.exitCode > 128) r.signal = r.exitCode - 128;
        r.log = ReadText(err);
        return r;
    }
    static nlohmann::json Prefs(const fs::path& data) {
        return nlohmann::json::parse(ReadText(data / "prefs.json"));
    }
    static std::vector<std::string> TutorialKeys(const nlohmann::json& prefs) {
        std::vector<std::string> keys;
        for (auto it = prefs.begin(); it != prefs.end(); ++it)
            if (it.key().rfind("Tutorial", 0) == 0) keys.push_back(it.key());
        return keys;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + what.size()))
            ++n;
        return n;
    }
};

const std::array<const char*, 12> CHAIN = {
    "StartGame",     "ShowPassages",           "WelcomeMessage", "TapToSpeedUp",
    "ButtonUpgrade", "BuyBoatHouse",           "ImproveBoat",    "CloseBoatHouse",
    "Level2X5",      "SwipeToTheNextLocation", "BuyLocation2",   "UnlockGlobalMapButton"};

} // namespace

using TutorialJourney = TutorialRuns;
using TutorialResume = TutorialRuns;

TEST_F(TutorialJourney, FreshPlayerPlaysEveryTutorialToTheWorldMap) {
    const fs::path d = scratch / "fresh";
    RunResult run = Quavelo(d, "--frames 216000 --script '" + JOURNEY + "'");
    ASSERT_EQ(run.exitCode, 0) << run.log;

    // Every completion once, in the chain's order.
    std::size_t at = 0;
    for (const char* name : CHAIN) {
        const std::string line = std::string("OnTutorialComplete ") + name + "\n";
        EXPECT_EQ(Count(run.log, line), 1) << name;
        const std::size_t found = run.log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "out of order: " << name;
        at = found;
    }
    for (const char* line :
         {"UI: panel PassageHousePier (16) opened", "continent_1: level 2 claimed",
          "continent_1: level 3 claimed", "bought passage_2", "scene \"WorldMap\" loaded",
          "tutorial: summary completed=12 pending=[ImproveBoat2,BuyNewMap] lock=0"})
        EXPECT_NE(run.log.find(line), std::string::npos) << line;

    const nlohmann::json prefs = Prefs(d);
    std::vector<std::string> expected;
    for (const char* name : CHAIN) {
        expected.push_back(std::string("TutorialCompletedKey") + name);
        expected.push_back(std::string("TutorialLockedKey") + name);
    }
    expected.push_back("TutorialLockedKeyImproveBoat2");
    expected.push_back("TutorialLockedKeyBuyNewMap");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TutorialKeys(prefs), expected);
    for (const std::string& key : expected) EXPECT_EQ(prefs[key]["int"], 1) << key;
    EXPECT_EQ(prefs["IsWorldMapAvailableKey"]["int"], 1);
    EXPECT_EQ(prefs["HouseObjectBoughtLockKey"]["int"], 0);

    // The continent's save holds what the journey bought.
    const fs::path dump = scratch / "dump.json";
    ASSERT_EQ(
        std::system((std::string(QUAVELO_BINARY_PATH) + " save dump '" +
                     (d / "Continent_continent_1.dat").string() + "' > '" + dump.string() + "'")
                        .c_str()),
        0);
    const nlohmann::json save = nlohmann::json::parse(ReadText(dump));
    EXPECT_GE(save["Level"].get<int>(), 3);
    std::map<std::string, int> levels;
    std::map<std::string, bool> bought;
    for (const auto& passage : save["Passages"]) {
        bought[passage["Id"]] = passage["IsBought"] == true || passage["IsBought"] == "True";
        for (const char* list : {"FerriesUpgrades", "Transports"})
            for (const auto& item : passage[list])
                if (item.contains("Level") && item["Level"].is_number())
                    levels[passage["Id"].get<std::string>() + "/" + item["Id"].get<std::string>()] =
                        item["Level"];
    }
    EXPECT_GE(levels["passage_1/upgrade_income"], 2);
    EXPECT_GE(levels["passage_1/ferry_1"], 2);
    EXPECT_TRUE(bought["passage_2"]);

    // The same seed plays the same journey.
    const fs::path again = scratch / "again";
    RunResult second = Quavelo(again, "--frames 216000 --script '" + JOURNEY + "'");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(Prefs(again).dump(), prefs.dump());
    auto tutorialLines = [](const std::string& log) {
        std::string out;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find("tutorial:") != std::string::npos) out += line + "\n";
        return out;
    };
    EXPECT_EQ(tutorialLines(second.log), tutorialLines(run.log));

    // A later start replays none of it.
    RunResult later = Quavelo(d, "--frames 120");
    ASSERT_EQ(later.exitCode, 0) << later.log;
    for (const char* name : CHAIN)
        EXPECT_EQ(later.log.find(std::string("OnTutorialStart ") + name + "\n"), std::string::npos)
            << name;
}

TEST_F(TutorialJourney, SkipTutorialsWritesTheFifteenCompletionsAndNothingElse) {
    const fs::path d = scratch / "skip";
    RunResult run = Quavelo(d, "--frames 600 --skip-tutorials");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json prefs = Prefs(d);
    const std::vector<std::string> keys = TutorialKeys(prefs);
    EXPECT_EQ(keys.size(), 15u);
    for (const std::string& k : keys) EXPECT_EQ(k.rfind("TutorialCompletedKey", 0), 0u) << k;
    EXPECT_FALSE(prefs.contains("IsWorldMapAvailableKey"));
    EXPECT_FALSE(prefs.contains("HouseObjectBoughtLockKey"));
    EXPECT_EQ(run.log.find("OnTutorialStart"), std::string::npos);
}

TEST_F(TutorialJourney, ScriptStepsNotRunFailTheRun) {
    // The journey needs far more than 200 frames: the run must not pass as a success.
    RunResult run = Quavelo(scratch / "short", "--frames 200 --script '" + JOURNEY + "'");
    EXPECT_EQ(run.exitCode, 2) << run.log;
    EXPECT_NE(run.log.find("not run"), std::string::npos) << run.log;
}

TEST_F(TutorialResume, KillRightAfterACompletionRestartsWithItsSuccessor) {
    const fs::path d = scratch / "killed";
    // ButtonUpgrade completes at frame 1233 of the journey; the kill comes a few frames later.
    RunResult killed =
        Quavelo(d, "--frames 216000 --kill-at-frame 1240 --script '" + JOURNEY + "'");
    ASSERT_EQ(killed.signal, 9) << killed.exitCode << "\n" << killed.log;
    const nlohmann::json prefs = Prefs(d);
    EXPECT_EQ(prefs["TutorialCompletedKeyButtonUpgrade"]["int"], 1);
    EXPECT_EQ(prefs["TutorialLockedKeyBuyBoatHouse"]["int"], 1);

    RunResult restart = Quavelo(d, "--frames 120");
    ASSERT_EQ(restart.exitCode, 0) << restart.log;
    EXPECT_NE(restart.log.find("OnTutorialStart BuyBoatHouse"), std::string::npos) << restart.log;
    EXPECT_EQ(restart.log.find("OnTutorialStart ButtonUpgrade"), std::string::npos);
    EXPECT_EQ(restart.log.find("forced completion"), std::string::npos);
}

TEST_F(TutorialResume, PreTutorialSaveIsLetThroughAtOnce) {
    // A folder with saves (written 20 s in) whose preferences have no tutorial key.
    const fs::path d = scratch / "returning";
    ASSERT_EQ(Quavelo(d, "--frames 1500").exitCode, 0);
    ASSERT_TRUE(fs::exists(d / "World.dat"));
    nlohmann::json prefs = Prefs(d);
    const nlohmann::json withKeys = prefs;
    for (const std::string& k : TutorialKeys(withKeys)) prefs.erase(k);
    std::ofstream(d / "prefs.json") << prefs.dump();

    RunResult run = Quavelo(d, "--frames 120");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("tutorial: forced completion (pre-tutorial save)"), std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("OnTutorialStart"), std::string::npos);
    const nlohmann::json after = Prefs(d);
    EXPECT_EQ(after["IsWorldMapAvailableKey"]["int"], 1);
    int completed = 0;
    for (const std::string& k : TutorialKeys(after))
        if (k.rfind("TutorialCompletedKey", 0) == 0 && after[k]["int"] == 1) ++completed;
    EXPECT_EQ(completed, 15);

    // One tutorial key is enough to mark a player of this tutorial: the chain goes on.
    const fs::path kept = scratch / "kept";
    ASSERT_EQ(Quavelo(kept, "--frames 1500").exitCode, 0);
    RunResult resumed = Quavelo(kept, "--frames 120");
    EXPECT_EQ(resumed.log.find("forced completion"), std::string::npos) << resumed.log;
}

TEST_F(TutorialResume, OlderTutorialsFileMigratesOnce) {
    const fs::path d = scratch / "old";
    fs::create_directories(d);
    std::ofstream(d / "tutorial_step_1.dat") << "";
    RunResult run = Quavelo(d, "--frames 60");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("OnTutorialStart"), std::string::npos) << run.log;
    const nlohmann::json prefs = Prefs(d);
    EXPECT_EQ(prefs["IsOldTutorialFinishedKey"]["int"], 1);
    EXPECT_EQ(prefs["IsWorldMapAvailableKey"]["int"], 1);
    EXPECT_EQ(prefs["TutorialCompletedKeyBuyNewMap"]["int"], 1);
}

TEST_F(TutorialResume, KillAfterTheFreeLevelGiftKeepsItOrGivesItAgain) {
    const auto dump = [this](const fs::path& file) {
        const fs::path out = scratch / "gift_dump.json";
        EXPECT_EQ(std::system((std::string(QUAVELO_BINARY_PATH) + " save dump '" + file.string() +
                               "' > '" + out.string() + "'")
                                  .c_str()),
                  0);
        return nlohmann::json::parse(ReadText(out));
    };
    const auto completed = [](const fs::path& d) {
        const nlohmann::json prefs = Prefs(d);
        const auto key = prefs.find("TutorialCompletedKeyLevel2X5");
        return key != prefs.end() && key->value("int", 0) == 1;
    };
    // The journey shows the free x5 at frame 5084 and taps it around frame 5145; the first
    // kill lands before the tap (the reference), the others in its wake and a few frames on.
    double moneyBefore = 0.0;
    for (int killAt : {5140, 5146, 5147, 5150}) {
        SCOPED_TRACE(killAt);
        const fs::path d = scratch / ("gift" + std::to_string(killAt));
        RunResult killed = Quavelo(d, "--frames 216000 --kill-at-frame " + std::to_string(killAt) +
                                          " --script '" + JOURNEY + "'");
        ASSERT_EQ(killed.signal, 9) << killed.exitCode << "\n" << killed.log;
        const nlohmann::json continent = dump(d / "Continent_continent_1.dat");
        const double money = dump(d / "World.dat")["_money"].get<double>();
        if (killAt == 5140) {
            ASSERT_FALSE(completed(d)) << "the reference kill must come before the tap";
            moneyBefore = money;
        }
        if (completed(d)) {
            // Recorded as given: the level and the money it paid are on disk too.
            const std::string paid = "level 2 claimed, ";
            const std::size_t at = killed.log.find(paid);
            ASSERT_NE(at, std::string::npos) << killed.log;
            const double reward = std::stod(killed.log.substr(at + paid.size()));
            EXPECT_GE(continent["Level"].get<int>(), 2);
            EXPECT_GE(money, moneyBefore + reward);
        } else {
            // Not recorded: nothing of it is on disk, and the next launch offers it again.
            EXPECT_EQ(continent["Level"].get<int>(), 1);
            RunResult restart = Quavelo(d, "--frames 120");
            ASSERT_EQ(restart.exitCode, 0) << restart.log;
            EXPECT_FALSE(completed(d));
        }
    }
}

namespace {
constexpr int FIRST_AUTOSAVE_FRAME = 1200;

// The frame of the last "<what> <name>" line before `before` (0: anywhere), or -1.
int FrameOf(const std::string& log, const std::string& what, int before = 0) {
    int frame = -1;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 3 || line[0] != 'I' || !line.ends_with(what)) continue;
        const int at = std::atoi(line.c_str() + 2);
        if (before > 0 && at > before) break;
        frame = at;
    }
    return frame;
}
} // namespace

TEST_F(TutorialResume, KillInsideEachStepResumesItWithOnlyHandsToFollow) {
    const fs::path reference = scratch / "reference";
    RunResult journey = Quavelo(reference, "--frames 216000 --script '" + JOURNEY + "'");
    ASSERT_EQ(journey.exitCode, 0) << journey.log;
    // StartGame completes in the frame it starts, so there is no inside to kill in.
    for (std::size_t i = 1; i < CHAIN.size(); ++i) {
        const std::string name = CHAIN[i];
        SCOPED_TRACE(name);
        const int done = FrameOf(journey.log, "tutorial: OnTutorialComplete " + name);
        const int started = FrameOf(journey.log, "tutorial: OnTutorialStart " + name, done);
        ASSERT_GT(done, 0);
        ASSERT_GE(started, 0);
        // Mid-step; for the swipe, mid-drag (the drag completes it after 20 frames).
        int kill = name == "SwipeToTheNextLocation" ? done - 8 : started + (done - started) / 2;
        // Not before the first autosave (20 s) when the step runs past it: a kill then also
        // takes back the money the step's upgrade needs, and the hand waits for it to be earned.
        if (kill < FIRST_AUTOSAVE_FRAME && done > FIRST_AUTOSAVE_FRAME + 5)
            kill = FIRST_AUTOSAVE_FRAME + 5;
        ASSERT_GT(kill, started);
        const fs::path d = scratch / ("kill_" + name);
        RunResult killed = Quavelo(d, "--frames 216000 --kill-at-frame " + std::to_string(kill) +
                                          " --script '" + JOURNEY + "'");
        ASSERT_EQ(killed.signal, 9) << killed.exitCode << "\n" << killed.log;
        ASSERT_FALSE(Prefs(d).contains("TutorialCompletedKey" + name)) << "killed too late";

        const std::string resume =
            std::string(QUAVELO_TEST_DIR) + "/fixtures/tutorial/resume/" + name + ".json";
        RunResult restart = Quavelo(d, "--frames 216000 --script '" + resume + "'");
        EXPECT_EQ(restart.exitCode, 0) << restart.log;
        EXPECT_EQ(Count(restart.log, "OnTutorialComplete " + name + "\n"), 1);
        EXPECT_NE(restart.log.find(
                      "tutorial: summary completed=12 pending=[ImproveBoat2,BuyNewMap] lock=0"),
                  std::string::npos)
            << restart.log;
    }
}

TEST_F(TutorialResume, HalfAnHourAwayInsideEachStepKeepsTheChain) {
    const nlohmann::json journey = nlohmann::json::parse(ReadText(JOURNEY));
    // The step of the journey that finds each tutorial's hand (or popup): the absence comes
    // right after it, while the hand is up.
    const std::pair<const char*, std::size_t> at[] = {
        {"WelcomeMessage", 0}, {"TapToSpeedUp", 2},
        {"ButtonUpgrade", 6},  {"BuyBoatHouse", 8},
        {"ImproveBoat", 10},   {"CloseBoatHouse", 12},
        {"Level2X5", 17},      {"SwipeToTheNextLocation", 24},
        {"BuyLocation2", 27},  {"UnlockGlobalMapButton", 29}};
    const nlohmann::json away = {{"after", 10}, {"focus", {{"lost", 1800}}}};
    for (const auto& [name, index] : at) {
        SCOPED_TRACE(name);
        nlohmann::json script = nlohmann::json::array();
        for (std::size_t i = 0; i < journey.size(); ++i) {
            script.push_back(journey[i]);
            if (i == index) script.push_back(away);
        }
        const fs::path file = scratch / (std::string("away_") + name + ".json");
        std::ofstream(file) << script.dump();
        // The game checks every frame's picture itself and logs each breach.
        RunResult run = Quavelo(scratch / (std::string("away_") + name),
                                "--frames 216000 --script '" + file.string() + "'",
                                "QUAVELO_TUTORIAL_FRAME_CHECKS=1 ");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_NE(run.log.find("focus lost for 1800 s"), std::string::npos);
        // The absence falls inside the step, not before it starts or after it is done.
        const int lost = FrameOf(run.log, "focus lost for 1800 s");
        EXPECT_GT(lost, FrameOf(run.log, std::string("tutorial: OnTutorialStart ") + name, lost));
        EXPECT_LT(lost, FrameOf(run.log, std::string("tutorial: OnTutorialComplete ") + name));
        for (const char* done : CHAIN) {
            const std::string line = std::string("OnTutorialComplete ") + done + "\n";
            EXPECT_EQ(Count(run.log, line), 1) << done;
            // No hand of a tutorial comes up once it is done.
            const std::size_t completed = run.log.find(line);
            if (completed == std::string::npos) continue;
            EXPECT_EQ(run.log.find(std::string("hint ") + done + " at", completed),
                      std::string::npos)
                << done;
        }
        // Every frame was looked at, and none showed a hand on a hidden target, a hand of a
        // completed tutorial or a second copy of a popup.
        EXPECT_EQ(Count(run.log, "frame check: frame "), 0) << run.log;
        const std::string checks = "tutorial: frame checks: ";
        const std::size_t report = run.log.find(checks);
        ASSERT_NE(report, std::string::npos) << run.log;
        EXPECT_GT(std::atoi(run.log.c_str() + report + checks.size()), 1000);
        EXPECT_NE(run.log.find(" frames, 0 breaches", report), std::string::npos)
            << run.log.substr(report, 80);
        EXPECT_NE(
            run.log.find("tutorial: summary completed=12 pending=[ImproveBoat2,BuyNewMap] lock=0"),
            std::string::npos);
    }
}
