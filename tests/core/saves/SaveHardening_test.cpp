// Hostile files in the data folder: links and FIFOs where saves belong, a planted temp link,
// and records that decode but hold values the game cannot have written. None may block, be
// followed, or push the good backup out.
#include "core/saves/SaveFileStore.h"

#include "SaveTestKit.h"
#include "core/saves/SaveError.h"
#include "core/saves/Serializer.h"
#include "platform/app.h"
#include "platform/log.h"
#include "support/ScratchFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives an empty string rather than an error, so
// comparing the victim with its known text also fails if the victim was deleted.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Writes straight to the path, past the store and its checks, replacing what was there. The
// temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller's next step.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The callback throws on bytes that do not decode or hold impossible values. The decoded record is
// dropped, as callers only need to know whether Load found an acceptable file.
bool Decodes(Saves::SaveFileStore& store, const std::string& name) {
    return store.Load(name, [](std::string_view b) { (void)Saves::DecodeChecked<Continent>(b); });
}
// The callback is not there for the new bytes alone: the save-time test below needs it to judge a
// .dat already on disk before that file may become the backup.
void Save(Saves::SaveFileStore& store, const std::string& name, const Continent& c) {
    store.Save(name, savetest::Encode(c),
               [](std::string_view b) { (void)Saves::DecodeChecked<Continent>(b); });
}

// The name must continue with ".corrupt-" right after the base, so for "Continent_x.dat" a
// set-aside "Continent_x.dat.bak" is not counted.
std::size_t CountQuarantined(const std::string& folder, const std::string& base) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with(base + ".corrupt-")) ++n;
    return n;
}

struct HardeningSaves : ::testing::Test {
    std::string folder = testsupport::MakeScratchFolder();
    // Must stay declared after folder, because members are initialised in declaration order and
    // this path is built from it.
    std::string victim = folder + "/VICTIM";
    void SetUp() override {
        platform::Log::SetQuiet(true);
        WriteFile(victim, "not a save");
    }
    // The quiet flag is global to the process, so it is put back for the tests that run after this
    // one.
    void TearDown() override { platform::Log::SetQuiet(false); }
};

} // namespace

TEST_F(HardeningSaves, LinksAndSpecialFilesAreNeitherReadNorReplaced) {
    struct Row {
        const char* name;
        const char* file; // inside the folder, relative to "Continent_x"
        std::function<void(const std::string& path, const std::string& victim)> plant;
    };
    const Row rows[] = {
        {"FIFO as the save", ".dat",
         [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link as the save", ".dat",
         [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }},
        {"dangling link as the save", ".dat",
         [](const std::string& p, const std::string&) { fs::create_symlink("/nowhere", p); }},
        {"folder as the save", ".dat",
         [](const std::string& p, const std::string&) { fs::create_directory(p); }},
        {"link as the backup", ".dat.bak",
         [](const std::string& p, const std::string& v) { fs::create_symlink(v, p); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's index names its subfolder, so the third row works in folder + "/2" and nothing
        // planted or set aside by one row can affect the next.
        const std::string sub = folder + "/" + std::to_string(&row - rows);
        fs::create_directory(sub);
        const std::string path = sub + "/Continent_x" + row.file;
        row.plant(path, victim);
        // symlink_status looks at the link itself. A status call that follows links would report
        // the dangling one as not found and could not show that it was left in place.
        const auto before = fs::symlink_status(path).type();
        // Starts before the store is built, so that a message logged as early as the constructor
        // is captured too.
        platform::LogCapture log;
        Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), sub);

        EXPECT_FALSE(Decodes(store, "Continent_x"));
        // In the last row only the backup is a link and no .dat exists, yet the save must still
        // refuse instead of writing the .dat and leaving the link for later.
        EXPECT_THROW(Save(store, "Continent_x", savetest::SampleContinent("new", 1)), SaveError);

        EXPECT_TRUE(log.Contains(path)) << "the refusal names the file";
        EXPECT_EQ(fs::symlink_status(path).type(), before) << "left as it was";
        EXPECT_EQ(ReadFile(victim), "not a save");
        EXPECT_EQ(CountQuarantined(sub, "Continent_x.dat"), 0u) << "only regular files go aside";
    }
}

TEST_F(HardeningSaves, PlantedTempLinkIsReplacedNotFollowed) {
    for (const char* file : {"/World.dat.tmp", "/World.dat.bak.new"}) {
        SCOPED_TRACE(file);
        // Clears a leftover of this name, since create_symlink throws when the path exists.
        // Removing a link leaves its target alone.
        fs::remove(folder + file);
        fs::create_symlink(victim, folder + file);
        Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
        Save(store, "World", savetest::SampleContinent("first", 1));
        // The second save is needed because a backup can only be made from an earlier World.dat,
        // which the first pass lacks until its first save is done.
        Save(store, "World", savetest::SampleContinent("second", 1));
        EXPECT_EQ(ReadFile(victim), "not a save");
        EXPECT_TRUE(Decodes(store, "World"));
        // exists follows links and the victim is still there, so a planted link left behind would
        // be reported here as an existing file.
        EXPECT_FALSE(fs::exists(folder + "/World.dat.tmp"));
        EXPECT_FALSE(fs::exists(folder + "/World.dat.bak.new"));
    }
}

// A record that decodes but could never have been saved by the game is handled exactly like a
// file that does not decode: set aside, the backup loaded, and never rotated over the backup.
TEST_F(HardeningSaves, ImpossibleRecordIsSetAsideAndNeverBecomesTheBackup) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        // Applied to a valid sample record, so the one value it changes is the only reason for a
        // refusal.
        std::function<void(Continent&)> spoil;
        // Text the log must contain: the path of the spoiled member, or for the date row a piece
        // of the reader's own message.
        const char* member;
    };
    // NaN needs its own rows because each ordered comparison with it is false, so a plain "below
    // minimum or above maximum" test would let it through. Level 49 is the first value past the
    // cap, as 48 is accepted further down. The indexed rows rely on the sample's one passage
    // having at least two transports and one crew member.
    const Row rows[] = {
        {"money NaN", [&](Continent& c) { c.Money = nan; }, "Money"},
        {"money +inf", [&](Continent& c) { c.Money = inf; }, "Money"},
        {"money -inf", [&](Continent& c) { c.Money = -inf; }, "Money"},
        {"money -1e308", [](Continent& c) { c.Money = -1e308; }, "Money"},
        {"money 1.7e308", [](Continent& c) { c.Money = 1.7e308; }, "Money"},
        {"negative money", [](Continent& c) { c.Money = -0.5; }, "Money"},
        {"experience NaN", [&](Continent& c) { c.RemainingExp = nan; }, "RemainingExp"},
        {"level 0", [](Continent& c) { c.Level = 0; }, "Level"},
        {"level past the cap", [](Continent& c) { c.Level = 49; }, "Level"},
        {"reset level past the cap", [](Continent& c) { c.MaxResetLevel = 1000; }, "MaxResetLevel"},
        {"empty id", [](Continent& c) { c.Id = ""; }, "Id"},
        {"empty passage id", [](Continent& c) { (*c.Passages)[0]->Id = ""; }, "Passages[0].Id"},
        {"negative vehicle level",
         [](Continent& c) { (*(*c.Passages)[0]->Transports)[1]->Level = -1; },
         "Passages[0].Transports[1].Level"},
        {"huge crew level", [](Continent& c) { (*(*c.Passages)[0]->Crew)[0]->Level = 2147483647; },
         "Passages[0].Crew[0].Level"},
        {"experience +inf", [&](Continent& c) { c.RemainingExp = inf; }, "RemainingExp"},
        {"date past the calendar",
         [](Continent& c) {
             c.EnterBackgroundDate =
                 DateTime::FromTicks(DateTime::MAX_TICKS + 1, DateTimeKind::Local);
         },
         "exceed the maximum"}, // refused by the reader itself
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string sub = folder + "/" + std::to_string(&row - rows);
        fs::create_directory(sub);
        const Continent good = savetest::SampleContinent("good", 1);
        {
            // The inner scope ends this store before the file is spoiled, so the one under test
            // starts from the disk alone.
            Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), sub);
            Save(store, "Continent_x", good);
            Save(store, "Continent_x", good); // the good record is now the backup too
        }
        // Built afresh instead of copied from good, since passages, transports and crew are held
        // by shared pointers and spoiling a copy could change good as well.
        Continent bad = savetest::SampleContinent("good", 1);
        row.spoil(bad);
        WriteFile(sub + "/Continent_x.dat", savetest::Encode(bad));

        platform::LogCapture log;
        Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), sub);
        std::shared_ptr<Continent> loaded;
        // DecodeChecked throws before the assignment when a record is refused, so loaded can only
        // hold a record that passed.
        ASSERT_TRUE(store.Load("Continent_x", [&](std::string_view b) {
            loaded = Saves::DecodeChecked<Continent>(b);
        }));
        EXPECT_EQ(loaded->Money, good.Money) << "the backup was loaded";
        EXPECT_TRUE(log.Contains(row.member)) << "the log names the member";
        EXPECT_EQ(CountQuarantined(sub, "Continent_x.dat"), 1u);

        // The next save keeps the good backup: the bad file is gone from the rotation.
        Save(store, "Continent_x", good);
        std::shared_ptr<Continent> backup;
        EXPECT_NO_THROW(
            backup = Saves::DecodeChecked<Continent>(ReadFile(sub + "/Continent_x.dat.bak")));
        // If decoding threw, backup is still null, and stopping here keeps the next line from
        // dereferencing it.
        ASSERT_NE(backup, nullptr);
        EXPECT_EQ(backup->Money, good.Money);
    }
}

// A bad .dat found only at save time (written by someone else while we ran) is set aside too,
// and the good backup survives.
TEST_F(HardeningSaves, ImpossibleRecordFoundAtSaveTimeIsNotRotatedOverTheBackup) {
    const Continent good = savetest::SampleContinent("good", 1);
    {
        Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
        Save(store, "Continent_y", good);
        Save(store, "Continent_y", good);
    }
    // A plain copy is enough here, because only Money, a value held directly in the record, is
    // changed.
    Continent bad = good;
    bad.Money = std::numeric_limits<double>::quiet_NaN();
    WriteFile(folder + "/Continent_y.dat", savetest::Encode(bad));
    // No Load is called on this store, so the save itself is the first to meet the bad file.
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    Save(store, "Continent_y", savetest::SampleContinent("newer", 2));
    // The spoiled record also has the id "good", but its NaN would make DecodeChecked throw.
    // Getting "good" back therefore means the valid backup survived, and was not replaced by
    // "newer" either.
    EXPECT_EQ(Saves::DecodeChecked<Continent>(ReadFile(folder + "/Continent_y.dat.bak"))->Id,
              "good");
    EXPECT_EQ(CountQuarantined(folder, "Continent_y.dat"), 1u);
}

// CheckRecord returns an empty string for an acceptable record and a description otherwise.
// 1.7e308 is finite and still refused, so there is an upper limit as well, somewhere above the
// accepted 1e15.
TEST(HardeningWorld, WorldBalanceMustBeAFiniteAmount) {
    for (double money : {std::numeric_limits<double>::quiet_NaN(), -1.0, 1.7e308,
                         std::numeric_limits<double>::infinity()}) {
        Quavelo::World world;
        world.SetMoney(money);
        EXPECT_FALSE(CheckRecord(world).empty()) << money;
    }
    Quavelo::World world;
    world.SetMoney(1e15);
    EXPECT_EQ(CheckRecord(world), "");
}

// Values the game itself writes must never be taken for impossible ones: experience earned past
// the next level, a booster that ran out in the frame of a save, the highest level.
TEST(HardeningRecordCheck, ValuesTheGameWritesAreAccepted) {
    const std::function<void(Continent&)> rows[] = {
        [](Continent& c) { c.RemainingExp = -5.4999999999999964; },
        [](Continent& c) {
            auto b = std::make_shared<BoosterIncome>();
            // About one frame at 60 per second below zero, as when a frame's time is subtracted
            // from a smaller remainder.
            b->RemainTime = -0.016f;
            c.Boosters->push_back(b);
        },
        [](Continent& c) {
            // 48 is the highest accepted level for both members; the rows above show 49 being
            // refused as Level.
            c.Level = 48;
            c.MaxResetLevel = 48;
        },
        [](Continent& c) { c.Money = 0.0; },
        [](Continent& c) { c.OfflineRewardTimeSpan = TimeSpan{0}; },
    };
    for (const auto& spoil : rows) {
        Continent c = savetest::SampleContinent("continent_1", 2);
        spoil(c);
        // Goes through the encoded bytes as a load would. DecodeChecked throws on a refused
        // record, so a wrong refusal shows up as an exception before the comparison.
        EXPECT_EQ(CheckRecord(*Saves::DecodeChecked<Continent>(savetest::Encode(c))), "");
    }
}
