// `quavelo sim` as the player runs it: identical outputs for identical arguments (whatever the
// seed), the save it leaves read back by a headless run, one continent alone, bad arguments.
#include "sim/SimFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace simtest;

namespace {

// The result of one finished process. An rc of -1 means no normal exit, so it cannot be mistaken
// for a real exit code.
struct CommandRun {
    int rc = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as written for the identity checks. A file that cannot be opened
// gives an empty string, so two missing files would compare equal; callers also check the content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real binary through the shell and waits for it. Nothing is quoted, so args splits at
// spaces and the scratch path must contain no spaces or shell characters. Both output files are
// overwritten by each run but read into memory before returning, so successive runs can share one
// folder.
CommandRun RunQuavelo(const std::string& args, const std::string& scratch) {
    const std::string out = scratch + "/stdout.txt", err = scratch + "/stderr.txt";
    const std::string cmd =
        std::string(QUAVELO_BINARY_PATH) + " " + args + " >" + out + " 2>" + err;
    CommandRun r;
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512
    // and has to be unpacked.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

// A final newline adds no empty last line, so row counts match the lines written and back() is the
// last real row.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Empty cells in the middle are kept, but one after a trailing separator is dropped: "a,,b" gives
// three cells and "a,b," gives two.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string c; std::getline(in, c, sep);) cells.push_back(c);
    return cells;
}

} // namespace

// Each run is a separate process with its own output folder; the fixture's in-process game is
// never started. The two runs share only the scratch folder for captured output.
TEST_F(Sim, SameArgumentsGiveByteIdenticalOutputsWhateverTheSeed) {
    const std::string dir = testsupport::MakeScratchFolder();
    const CommandRun a = RunQuavelo("sim --hours 2 --seed 1 --out " + dir + "/a", dir);
    const CommandRun b = RunQuavelo("sim --hours 2 --seed 99 --out " + dir + "/b", dir);
    ASSERT_EQ(a.rc, 0) << a.err;
    ASSERT_EQ(b.rc, 0) << b.err;
    const std::string csv = ReadFile(dir + "/a/progress.csv");
    const std::string svg = ReadFile(dir + "/a/progress.svg");
    EXPECT_EQ(csv, ReadFile(dir + "/b/progress.csv"));
    EXPECT_EQ(svg, ReadFile(dir + "/b/progress.svg"));
    // Header, hours 0, 1, 2 and the final row.
    const auto rows = Lines(csv);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "time_h,continent_1,continent_2,continent_3,money,income_s,passages,resets,"
                       "doubloons,final");
    // The last column flags the closing row, which is written in addition to the one for hour 2.
    EXPECT_EQ(Split(rows[4], ',').back(), "1");
    // A level curve and the income curve.
    std::size_t curves = 0;
    // Searching again from at + 1 steps past the match just found; starting from at would find it
    // forever.
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1))
        ++curves;
    EXPECT_EQ(curves, 2u);
    EXPECT_FALSE(ReadFile(dir + "/a/save/World.dat").empty());
    EXPECT_FALSE(ReadFile(dir + "/a/save/Continent_continent_1.dat").empty());
    const auto out = Lines(a.out);
    ASSERT_FALSE(out.empty());
    // Only the shape is checked, since wall time and speed vary between runs: "simulated 2.0 h in
    // 0.5 s wall = 4 sim-h/s" would match. regex_match must cover the whole line, so extra text
    // fails.
    EXPECT_TRUE(std::regex_match(
        out.back(), std::regex(R"(simulated 2\.0 h in [0-9.]+ s wall = [0-9,]+ sim-h/s)")))
        << out.back();
    // Levels never fall without a reset, income never falls.
    double income = 0.0;
    int level = 0;
    // Starts at 1 to skip the header, which stoi could not parse. Cell 1 is the continent_1 level
    // and cell 5 the income, each compared with the row before.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto cells = Split(rows[i], ',');
        EXPECT_GE(std::stoi(cells[1]), level) << rows[i];
        EXPECT_GE(std::stod(cells[5]), income) << rows[i];
        level = std::stoi(cells[1]);
        income = std::stod(cells[5]);
    }
}

TEST_F(Sim, HeadlessRunOnItsSaveReadsTheFinalRow) {
    const std::string dir = testsupport::MakeScratchFolder();
    const CommandRun sim = RunQuavelo("sim --hours 1 --out " + dir + "/s", dir);
    ASSERT_EQ(sim.rc, 0) << sim.err;
    const auto rows = Lines(ReadFile(dir + "/s/progress.csv"));
    const auto last = Split(rows.back(), ',');
    const CommandRun game = RunQuavelo("--headless --frames 1 --data-dir " + dir +
                                           "/s/save --world-map --now 2030-01-01T11:00:00",
                                       dir);
    ASSERT_EQ(game.rc, 0) << game.err;
    // Compares text, not numbers, so the CSV and the game's status line must format money and
    // income alike. The space after the level stops "L1" from matching "L12".
    EXPECT_NE(game.out.find("money=" + last[4] + " income/s=" + last[5] + " continent_1 L" +
                            last[1] + " "),
              std::string::npos)
        << game.out << "\nfinal row: " << rows.back();
}

TEST_F(Sim, OneContinentAloneIsFreeAndTheOnlyColumn) {
    const std::string dir = testsupport::MakeScratchFolder();
    const CommandRun r =
        RunQuavelo("sim --hours 1 --continent continent_2 --out " + dir + "/c", dir);
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto rows = Lines(ReadFile(dir + "/c/progress.csv"));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(Split(rows[0], ',')[1], "continent_2");
    // With a single continent column, money moves from cell 4 to cell 2 and income from 5 to 3,
    // which is the cell read below.
    EXPECT_EQ(Split(rows[0], ',')[2], "money");
    // The first data row already shows level 1, so the continent is owned from the start without
    // being paid for.
    EXPECT_EQ(Split(rows[1], ',')[1], "1");
    EXPECT_GT(std::stod(Split(rows.back(), ',')[3]), 0.0);
}

// Each case must exit with 2 and name the offending option on stderr; an unknown continent must
// instead list the valid ids.
TEST_F(Sim, BadArgumentsExitTwo) {
    struct Case {
        const char* args;
        const char* stderrHas;
    };
    const Case cases[] = {
        {"sim", "--hours"},
        {"sim --hours 0", "--hours"},
        {"sim --hours abc", "--hours"},
        {"sim --hours 1 --step 0", "--step"},
        {"sim --hours 1 --bogus", "--bogus"},
        {"sim --hours 1 --continent nope", "known: continent_1, continent_2, continent_3"},
    };
    const std::string dir = testsupport::MakeScratchFolder();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args);
        // --out is added to every case, so the bare "sim" lacks only --hours and fails for that
        // reason alone.
        const CommandRun r = RunQuavelo(std::string(k.args) + " --out " + dir + "/bad", dir);
        EXPECT_EQ(r.rc, 2);
        EXPECT_NE(r.err.find(k.stderrHas), std::string::npos) << r.err;
    }
}
