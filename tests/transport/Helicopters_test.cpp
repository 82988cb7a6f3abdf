// Helicopters on passages 1-3: each passage's helicopter flies its closed path between its two
// pads and delivers passengers; buying passage_2's hangar in a scripted run puts one more
// vehicle to work there, with no missing template reported.
#include "transport/PassageFixture.h"

#include "platform/bezier_path.h"
#include "transport/TransportBezierCircleMovementController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Turns a transport id into its index in PassageTransportInfos, the number the tests hand to
// AddVehicle. An unknown id records a non-fatal failure and yields 0, so the test goes on with the
// first slot.
std::size_t SlotOf(const PassageSettings& settings, const std::string& id) {
    const auto& infos = settings.PassageTransportInfos();
    for (std::size_t i = 0; i < infos.size(); ++i)
        if (infos[i].Id == id) return i;
    ADD_FAILURE() << "no slot " << id;
    return 0;
}

// Collects what the command writes to standard output until it closes the pipe; error output is
// included only if the command redirects it. A pipe that cannot be opened gives an empty string,
// and the exit status is dropped, so callers judge by the text alone.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
}

// The per-vehicle trip counts of "passage_2 trips=a,b,..".
std::vector<int> TripsOf(const std::string& output, const std::string& passage) {
    std::vector<int> trips;
    const std::string key = passage + " trips=";
    const auto at = output.find(key);
    if (at == std::string::npos) return trips;
    // The list runs from the key to the next space: "passage_2 trips=3,0,5 " gives 3, 0 and 5.
    // Only the first occurrence of the key is read.
    std::istringstream in(
        output.substr(at + key.size(), output.find(' ', at + key.size()) - at - key.size()));
    for (std::string n; std::getline(in, n, ',');) trips.push_back(std::stoi(n));
    return trips;
}

} // namespace

TEST(Helicopters, FlyTheirPathAndDeliverOnPassagesOneToThree) {
    for (const char* id : {"passage_1", "passage_2", "passage_3"}) {
        SCOPED_TRACE(id);
        passagetest::PassageFixture f(id);
        ASSERT_NE(f.passage, nullptr);
        ASSERT_NE(f.passage->FindPiersInfo(TransportType::HangarPassengers), nullptr);
        TransportComponent* heli = f.AddVehicle(SlotOf(*f.settings, "heli_1"));
        auto* movement = heli->GetComponent<TransportBezierCircleMovementController>();
        ASSERT_NE(movement, nullptr);
        f.Activate();
        const platform::Vector3 start = heli->transform().position();
        float highest = start.y;
        double travelled = 0.0;
        platform::Vector3 last = start;
        // 5400 frames, which is 90 s at 60 frames per second.
        for (int i = 0; i < 60 * 90; ++i) {
            f.engine->RunFrames(1);
            const platform::Vector3 p = heli->transform().position();
            // Adds the straight line between two frames, which is never longer than the curve
            // flown, so along the path the sum cannot overstate the distance compared with the lap
            // length below.
            travelled += glm::length(p - last);
            highest = std::max(highest, p.y);
            last = p;
        }
        EXPECT_GT(highest, 2.0f) << "it takes off between the pads";
        EXPECT_GT(travelled, movement->Path()->Length()) << "at least one lap in 90 s";
        EXPECT_GT(f.ledger.items.size(), 0u) << "passengers delivered";
        passagetest::ExpectConservation(*f.Crowd(), f.ledger, id);
    }
}

TEST(Helicopters, TwoHelicoptersOnOneRingKeepApart) {
    passagetest::PassageFixture f("passage_2");
    TransportComponent* a = f.AddVehicle(SlotOf(*f.settings, "heli_1"));
    TransportComponent* b = f.AddVehicle(SlotOf(*f.settings, "heli_2"));
    f.Activate();
    auto* ma = a->GetComponent<TransportBezierCircleMovementController>();
    auto* mb = b->GetComponent<TransportBezierCircleMovementController>();
    const float L = ma->Path()->Length();
    // Two points on a ring are at most half its length apart, so starting from the full length
    // lets the first frame replace it.
    float closest = L;
    for (int i = 0; i < 60 * 120; ++i) {
        f.engine->RunFrames(1);
        float d = std::fabs(ma->_distanceTravelled - mb->_distanceTravelled);
        // The gap is the shorter way round: with L = 100 and distances 95 and 5, d is 90 and the
        // gap is 10. This holds while the two distances differ by less than a lap.
        closest = std::min(closest, std::min(d, L - d));
    }
    // The follow gap may be undercut by less than 0.1 before the check fails.
    EXPECT_GT(closest, ma->_minFollowGap - 0.1f);
    // A delivery is required too, so two helicopters that merely stay parked apart do not pass.
    EXPECT_GT(f.ledger.items.size(), 0u);
}

// Plays the same packed saves twice through the real binary, each run in its own data folder. Only
// the second run gets the purchase script, so a difference in working vehicles is put down to it.
TEST(Helicopters, ScriptedHangarPurchase) {
    const char* tmp = std::getenv("QUAVELO_TEST_TMP");
    const std::filesystem::path dir =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "helicopters_hangar";
    // Clears what an earlier run left under this fixed name, so both games start from newly packed
    // saves.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string binary = QUAVELO_BINARY_PATH;
    const std::string tests = QUAVELO_TEST_DIR;
    auto run = [&](const std::string& name, const std::string& extra) {
        const std::string data = (dir / name).string();
        RunCommand("bash '" + tests + "/fixtures/loop/pack.sh' '" + binary + "' '" + data +
                   "' >/dev/null 2>&1");
        // Runs 7200 frames, 120 s at 60 frames per second. Error output is merged in, so the
        // search for the template message covers both streams.
        return RunCommand("'" + binary + "' --headless --frames 7200 --data-dir '" + data + "' " +
                          extra + " 2>&1");
    };
    const std::string before = run("before", "");
    const std::string after = run("after", "--script '" + tests + "/fixtures/goods/hangar.json'");
    // Counts vehicles with at least one trip: 3,0,5 gives 2. The bought helicopter therefore has
    // to finish a trip, not just appear in the list.
    auto working = [](const std::vector<int>& trips) {
        return std::count_if(trips.begin(), trips.end(), [](int t) { return t > 0; });
    };
    const auto tripsBefore = TripsOf(before, "passage_2");
    const auto tripsAfter = TripsOf(after, "passage_2");
    // An empty list means the first run reported no trips for the passage; stopping here shows its
    // output instead of comparing meaningless counts.
    ASSERT_FALSE(tripsBefore.empty()) << before;
    EXPECT_EQ(working(tripsAfter), working(tripsBefore) + 1) << after;
    EXPECT_EQ(after.find("no vehicle template"), std::string::npos) << after;
}
