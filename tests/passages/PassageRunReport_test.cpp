// The headless run's account of its deliveries, from the outside: the summary line of
// passage_1 after ten simulated minutes balances prices against credits and passengers against
// their places, every ferry made trips, the ledger agrees line by line, and a second run on a
// fresh folder prints the same.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    // Stays -1 unless the program exited by itself; a run ended by a signal reports -1 as well.
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the game through the shell and blocks until it ends. The folder must exist already, because
// the shell opens both output files in it; extra is pasted in unquoted, so callers quote their own
// paths.
RunResult RunHeadless(const fs::path& folder, const std::string& extra) {
    const fs::path out = folder / "stdout.txt";
    const std::string cmd = std::string(QUAVELO_BINARY_PATH) + " --headless --data-dir '" +
                            (folder / "data").string() + "' " + extra + " > '" + out.string() +
                            "' 2> '" + (folder / "stderr.txt").string() + "'";
    // The result is a wait status, not the exit code, which is why it is unpacked below.
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

// "passage_1 trips=3,2 items=…" as key → value; empty when no line starts with `passage`.
std::map<std::string, std::string> SummaryOf(const RunResult& run, const std::string& passage) {
    std::map<std::string, std::string> fields;
    for (const std::string& line : run.lines) {
        // A prefix test. The added space keeps passage_1 from also matching a line of passage_10.
        if (line.rfind(passage + " ", 0) != 0) continue;
        std::istringstream words(line.substr(passage.size() + 1));
        for (std::string w; words >> w;) {
            const auto eq = w.find('=');
            // Splits at the first equals sign, so trips=3,2 becomes trips → 3,2. Words without one
            // are skipped, and a repeated key keeps its last value.
            if (eq != std::string::npos) fields[w.substr(0, eq)] = w.substr(eq + 1);
        }
    }
    return fields;
}

// A missing key or a value that isn't a number throws, which fails the calling test.
long long Int(const std::map<std::string, std::string>& f, const std::string& key) {
    return std::stoll(f.at(key));
}

} // namespace

TEST(PassageRunReport, HeadlessSummaryBalancesMatchesTheLedgerAndRepeats) {
    const fs::path scratch = testsupport::MakeScratchFolder();
    std::vector<std::string> firstLines;
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own folder, so the second can't pick up the save data of the first.
        const fs::path folder = scratch / ("run" + std::to_string(run));
        fs::create_directories(folder);
        const fs::path ledger = folder / "ledger.jsonl";
        // 36000 frames at 60 per second make the ten simulated minutes.
        const RunResult r = RunHeadless(folder, "--frames 36000 --skip-tutorials --ledger '" +
                                                    ledger.string() + "'");
        ASSERT_EQ(r.exitCode, 0);
        const auto f = SummaryOf(r, "passage_1");
        ASSERT_FALSE(f.empty()) << "no passage_1 summary line";
        std::stringstream trips(f.at("trips"));
        int ferries = 0;
        // One number per ferry: 3,2 counts two ferries. An empty list leaves the count at 0 and
        // fails the check after the loop.
        for (std::string t; std::getline(trips, t, ',');) {
            ++ferries;
            EXPECT_GT(std::stoi(t), 0) << "ferry " << ferries << " made no trip";
        }
        EXPECT_GE(ferries, 1);
        // Compared as printed text, so the two amounts must agree to the last digit shown.
        EXPECT_EQ(f.at("priced"), f.at("credited"));
        // A passenger is in exactly one of these places; one lost or counted twice breaks the sum.
        EXPECT_EQ(Int(f, "spawned"), Int(f, "waiting") + Int(f, "boarding") + Int(f, "onboard") +
                                         Int(f, "leaving") + Int(f, "retired"));
        // Passengers are priced on arrival: those leaving or retired have an item, those waiting,
        // boarding or on board don't yet.
        EXPECT_EQ(Int(f, "items"), Int(f, "leaving") + Int(f, "retired"));
        // The ledger: every priced item and every credit, and they add up per passage.
        std::ifstream in(ledger);
        long long items = 0, labelItems = 0;
        double priced = 0.0, credited = 0.0;
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j.at("passage") != "passage_1") continue;
            // A line with a price is a single item; the others are credits, each stating how many
            // items it covers.
            if (j.contains("price")) {
                ++items;
                priced += j.at("price").get<double>();
                EXPECT_TRUE(j.contains("vehicle") && j.contains("trip") && j.contains("crit") &&
                            j.contains("t"));
            } else {
                labelItems += j.at("items").get<long long>();
                credited += j.at("credit").get<double>();
            }
        }
        EXPECT_EQ(items, Int(f, "items"));
        EXPECT_EQ(labelItems, items) << "every priced item is in exactly one credit";
        // The same amounts are added in different groupings, so rounding may differ. The tolerance
        // is relative: a total of 1000 allows 0.000001.
        EXPECT_NEAR(priced, credited, 1e-9 * priced);
        // Without this an empty ledger would pass, with zero equal to zero throughout.
        EXPECT_GT(items, 0);
        if (run == 0) {
            firstLines = r.lines;
        } else {
            // Covers the whole standard output, so nothing printed there may depend on the folder
            // or the clock.
            EXPECT_EQ(r.lines, firstLines) << "two runs print different lines";
        }
    }
}

TEST(PassageRunReport, UnwritableLedgerIsAnErrorNamingTheFile) {
    const fs::path scratch = testsupport::MakeScratchFolder();
    // The folder named missing is never created, so the ledger can't be opened.
    const std::string bad = (scratch / "missing" / "ledger.jsonl").string();
    const RunResult r = RunHeadless(scratch, "--frames 10 --ledger '" + bad + "'");
    EXPECT_EQ(r.exitCode, 1);
    std::ifstream err(scratch / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    // The message has to carry the full path as it was given, and on standard error.
    EXPECT_NE(text.str().find(bad), std::string::npos) << text.str();
}
