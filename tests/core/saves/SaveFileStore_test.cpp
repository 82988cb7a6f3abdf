// The save store's write path under injected faults and real kills, the quarantine of bad
// files with the backup fallback, and the debug wipe.
#include "core/saves/SaveFileStore.h"

#include "SaveTestKit.h"
#include "core/saves/SaveError.h"
#include "core/saves/Serializer.h"
#include "platform/app.h"
#include "platform/log.h"
#include "support/ScratchFolder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using savetest::FaultyFs;

namespace {

// A missing file reads as an empty string, so comparisons against known bytes fail instead of
// throwing.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Writes past the store, with no temp file, rotation or check, to plant files in a chosen state.
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// function returns.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The callback assigns `out` only when Decode returns. If the main file's bytes make it throw,
// `out` is still null when the store offers the backup, and it stays null if nothing decodes.
std::shared_ptr<Continent> LoadContinent(Saves::SaveFileStore& store, const std::string& name) {
    std::shared_ptr<Continent> out;
    store.Load(name, [&](std::string_view b) { out = Saves::RootCodec<Continent>::Decode(b); });
    return out;
}
// The last argument lets the store test bytes by decoding them. The decoded record is dropped, so
// an exception is the only way it reports bad bytes.
void SaveContinent(Saves::SaveFileStore& store, const std::string& name, const Continent& c) {
    store.Save(name, savetest::Encode(c),
               [](std::string_view b) { (void)Saves::RootCodec<Continent>::Decode(b); });
}

// Looks only at the top level of the folder and returns full paths. Directory order is
// unspecified, so a caller that cares about order must sort the result.
std::vector<std::string> Quarantined(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            names.push_back(e.path().string());
    return names;
}

} // namespace

// Each row breaks one step of a second save over an existing record. The save must report the
// failure, clean up its helper files and leave a record that loads.
TEST(SaveFileStoreCrash, EveryFailedStepLeavesTheOldOrTheNewRecord) {
    struct Row {
        const char* name;
        FaultyFs::Step step;
        int error;
    };
    const Row rows[] = {
        {"temp cannot be created", FaultyFs::Step::Create, EMFILE},
        {"write fails right after the temp is created", FaultyFs::Step::Write, EIO},
        {"short write on a full disk", FaultyFs::Step::ShortWrite, ENOSPC},
        {"fsync fails", FaultyFs::Step::Fsync, EIO},
        {"close fails after fsync", FaultyFs::Step::Close, EIO},
        {"hard link of the old file fails", FaultyFs::Step::Link, EMLINK},
        {"rotation to .bak fails", FaultyFs::Step::Rotate, EXDEV},
        {"final rename fails after the rotation", FaultyFs::Step::RenameIn, EIO},
        {"folder fsync fails after the final rename", FaultyFs::Step::FsyncFolder, EIO},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = testsupport::MakeScratchFolder();
        FaultyFs faulty;
        Saves::SaveFileStore store(faulty, folder);
        const Continent oldRecord = savetest::SampleContinent("old", 1);
        const Continent newRecord = savetest::SampleContinent("new", 3);
        // Runs before the fault is armed, so there is a complete old record for the failing save
        // to endanger.
        SaveContinent(store, "Continent_x", oldRecord);

        faulty.fail = row.step;
        faulty.error = row.error;
        try {
            SaveContinent(store, "Continent_x", newRecord);
            ADD_FAILURE() << "Save did not throw";
        } catch (const SaveError& e) {
            // The error must carry the errno of the injected fault and a message naming the
            // folder, so a failed save can be traced to its cause and place.
            EXPECT_EQ(e.Errno(), row.error);
            EXPECT_NE(std::string(e.what()).find(folder), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(folder + "/Continent_x.dat.tmp"));
        EXPECT_FALSE(fs::exists(folder + "/Continent_x.dat.bak.new"));
        EXPECT_TRUE(fs::exists(folder + "/Continent_x.dat"));
        // A second store on the real file system judges only what is on disk, free of the injected
        // fault and of anything the first store remembers.
        Saves::SaveFileStore fresh(Saves::PosixSaveFileSystem(), folder);
        auto loaded = LoadContinent(fresh, "Continent_x");
        ASSERT_NE(loaded, nullptr);
        // Both ids are allowed because the outcome depends on the step: a failed write leaves
        // "old" in place, while a folder fsync that fails after the final rename already has "new"
        // there.
        EXPECT_TRUE(loaded->Id == "old" || loaded->Id == "new") << loaded->Id;
        EXPECT_TRUE(Quarantined(folder).empty());
    }
}

// A file system without hard links still saves: the rotation falls back to a rename.
TEST(SaveFileStoreCrash, WithoutHardLinksTheRotationRenames) {
    // These errors mean that links are not available here, so the save must go on. EMLINK in the
    // table above is a failure of the link itself and makes the save throw.
    for (int error : {EPERM, EOPNOTSUPP, ENOSYS}) {
        SCOPED_TRACE(error);
        const std::string folder = testsupport::MakeScratchFolder();
        FaultyFs faulty;
        Saves::SaveFileStore store(faulty, folder);
        SaveContinent(store, "Continent_x", savetest::SampleContinent("old", 1));
        faulty.fail = FaultyFs::Step::Link;
        faulty.error = error;
        SaveContinent(store, "Continent_x", savetest::SampleContinent("new", 3));
        Saves::SaveFileStore fresh(Saves::PosixSaveFileSystem(), folder);
        auto loaded = LoadContinent(fresh, "Continent_x");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Id, "new");
        // The fallback must still produce a backup, and must not leave the link's helper name
        // behind.
        EXPECT_TRUE(fs::exists(folder + "/Continent_x.dat.bak"));
        EXPECT_FALSE(fs::exists(folder + "/Continent_x.dat.bak.new"));
    }
}

// A child process saves in an endless loop and is killed at a random moment, after which the
// parent must find a complete record. Unlike the injected faults, SIGKILL gives the writer no
// chance to clean up.
TEST(SaveFileStoreCrash, KilledWriterAlwaysLeavesALoadableRecord) {
    const std::string folder = testsupport::MakeScratchFolder();
    const Continent a = savetest::SampleContinent("a", 10);
    const Continent b = savetest::SampleContinent("b", 40);
    {
        Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
        SaveContinent(store, "Continent_k", a);
    }
    // The fixed seed repeats the same delays on each run, though the point where a kill lands
    // still depends on scheduling.
    std::mt19937 rng(20240501);
    std::uniform_int_distribution<int> delayUs(200, 15000);
    // The folder is kept between rounds, so each new writer starts from whatever the last killed
    // one left, stray helper files included.
    for (int round = 0; round < 50; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::Log::SetQuiet(true);
            Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
            // Round 0 of the loop writes `b`, then the two alternate. Their different sizes mean
            // that a mix of old and new bytes would not pass for either record.
            for (int i = 0;; ++i) {
                try {
                    // An exception must not escape into the test runner's copy inside the child.
                    // _exit ends the process at once, without the exit handlers inherited from the
                    // parent.
                    SaveContinent(store, "Continent_k", i % 2 ? a : b);
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that left through _exit(3) was not ended by a signal, so this check also catches
        // a save that threw.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself in round " << round;
        // The newest complete file is always under its own name, not only in the backup.
        ASSERT_TRUE(fs::exists(folder + "/Continent_k.dat")) << "round " << round;
        Saves::SaveFileStore reader(Saves::PosixSaveFileSystem(), folder);
        auto loaded = LoadContinent(reader, "Continent_k");
        ASSERT_NE(loaded, nullptr) << "round " << round;
        EXPECT_TRUE(loaded->Id == "a" || loaded->Id == "b");
        // Loading sets a bad file aside, so an empty list shows that the main file itself was
        // whole and the record did not come from the backup after a failed decode.
        ASSERT_TRUE(Quarantined(folder).empty()) << "round " << round;
    }
}

// Plants damaged bytes under the main name, with and without a good backup, then follows the
// folder through the load and two later saves.
TEST(SaveFileStoreCorrupt, BadFileIsSetAsideAndTheBackupLoads) {
    const Continent good = savetest::SampleContinent("good", 1);
    const std::string sample = savetest::Encode(savetest::SampleContinent("sample", 2));
    struct Row {
        std::string name;
        std::string bytes;
    };
    std::vector<Row> rows;
    // The step grows with n, so early bytes are cut densely and later ones sparsely: 0, 1, 2 up to
    // 8, then 10, 12, 14, 16, 19. The loop stops short of the full size, so each prefix really
    // lacks something.
    for (std::size_t n = 0; n < sample.size(); n += 1 + n / 8)
        rows.push_back({"prefix " + std::to_string(n), sample.substr(0, n)});
    for (std::size_t at : {0u, 1u, 17u, 100u, 300u}) {
        std::string flipped = sample;
        // XOR with 0x40 changes exactly one bit, so the byte is guaranteed to differ from the
        // original.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x40);
        rows.push_back({"bit flip at " + std::to_string(at), flipped});
    }
    rows.push_back({"all zeros", std::string(sample.size(), '\0')});
    // This one is a well-formed stream with the wrong root type, so it is refused for what it
    // holds and not for damage.
    rows.push_back({"a world record", Saves::RootCodec<Quavelo::World>::Encode(Quavelo::World{})});

    for (bool withBackup : {false, true}) {
        for (const Row& row : rows) {
            std::string label = row.name + (withBackup ? " with .bak" : " without .bak");
            SCOPED_TRACE(label);
            // The row's index in the vector plus "b" or "n" gives each case its own folder, such
            // as "3b" for row 3 with a backup. The pointer subtraction works only because the loop
            // takes the row by reference.
            const std::string folder = testsupport::MakeScratchFolder() + "/" +
                                       std::to_string(&row - rows.data()) +
                                       (withBackup ? "b" : "n");
            fs::create_directories(folder);
            if (withBackup) WriteFile(folder + "/Continent_c.dat.bak", savetest::Encode(good));
            WriteFile(folder + "/Continent_c.dat", row.bytes);
            Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
            std::shared_ptr<Continent> loaded;
            {
                // The capture covers just the load, so the message has to come from reading the
                // bad file and not from the saves further down.
                platform::LogCapture log;
                loaded = LoadContinent(store, "Continent_c");
                EXPECT_TRUE(log.Contains("Continent_c.dat: offset 0x")) << label;
            }
            if (withBackup) {
                ASSERT_NE(loaded, nullptr);
                EXPECT_EQ(loaded->Id, "good");
            } else {
                EXPECT_EQ(loaded, nullptr);
            }
            auto bad = Quarantined(folder);
            ASSERT_EQ(bad.size(), 1u);
            // The quarantined file must hold the bad bytes exactly as planted: it is moved aside,
            // not repaired or cut.
            EXPECT_EQ(ReadFile(bad[0]), row.bytes);

            // The caller's fresh record lands beside the bad file, twice over.
            SaveContinent(store, "Continent_c", savetest::SampleContinent("fresh", 1));
            // The second save rotates "fresh" into .bak, replacing the older backup where there
            // was one. The quarantined file has to stay untouched through both saves.
            SaveContinent(store, "Continent_c", savetest::SampleContinent("fresher", 1));
            EXPECT_EQ(ReadFile(bad[0]), row.bytes);
            ASSERT_EQ(Quarantined(folder).size(), 1u);
            EXPECT_EQ(
                Saves::RootCodec<Continent>::Decode(ReadFile(folder + "/Continent_c.dat.bak"))->Id,
                "fresh");
        }
    }
}

TEST(SaveFileStoreCorrupt, QuarantineNamesDoNotCollide) {
    const std::string folder = testsupport::MakeScratchFolder();
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    platform::WallClock::Pin(DateTime::FromTicks(638'500'000'000'000'000, DateTimeKind::Utc));
    // With the clock pinned, all three quarantines ask for the same timestamp. Each load moves
    // W.dat away, so the next round can plant a new one.
    for (int i = 0; i < 3; ++i) {
        WriteFile(folder + "/W.dat", "junk" + std::to_string(i));
        EXPECT_EQ(LoadContinent(store, "W"), nullptr);
    }
    // Released before the checks, because a failing ASSERT returns early and would leave the clock
    // pinned for later tests.
    platform::WallClock::Unpin();
    auto bad = Quarantined(folder);
    // The bare name is a prefix of the other two, so it sorts first, followed by "-2" and "-3".
    std::sort(bad.begin(), bad.end());
    ASSERT_EQ(bad.size(), 3u);
    // A tick is 100 ns, so the pinned value lies 1,714,403,200 seconds after the start of 1970,
    // which is 15:06:40 UTC on 29 April 2024.
    EXPECT_NE(bad[0].find("W.dat.corrupt-20240429T150640Z"), std::string::npos) << bad[0];
    EXPECT_EQ(bad[1], bad[0] + "-2");
    EXPECT_EQ(bad[2], bad[0] + "-3");
}

TEST(SaveFileStore, MissingDatFallsBackToTheBackup) {
    // The crash between the rotation and the final rename leaves only the backup.
    const std::string folder = testsupport::MakeScratchFolder();
    WriteFile(folder + "/Continent_b.dat.bak",
              savetest::Encode(savetest::SampleContinent("bak", 1)));
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    // A record counts as existing when only its backup is left; otherwise a caller could take it
    // for a new game and never try to load it.
    EXPECT_TRUE(store.Exists("Continent_b"));
    auto loaded = LoadContinent(store, "Continent_b");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Id, "bak");
}

TEST(SaveFileStore, DeleteRemovesTheBackupAndTempToo) {
    const std::string folder = testsupport::MakeScratchFolder();
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    SaveContinent(store, "C", savetest::SampleContinent("1", 1));
    // The second save is what creates C.dat.bak; after one save there would be no backup for
    // Delete to remove.
    SaveContinent(store, "C", savetest::SampleContinent("2", 1));
    WriteFile(folder + "/C.dat.tmp", "x");
    store.Delete("C");
    store.Delete("C"); // a missing file is not an error
    EXPECT_FALSE(store.Exists("C"));
    EXPECT_EQ(LoadContinent(store, "C"), nullptr);
    // Stronger than asking Exists: the temp file planted above must be gone as well.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(SaveFileStore, RefusesNamesThatAreNotPlainFileNames) {
    const std::string folder = testsupport::MakeScratchFolder();
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    // The last name needs its explicit length of 3, since a string built from the bare literal
    // would end at the NUL and become plain "a".
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../x"),
          std::string("a\\b"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        // A bad name is an error when saving, since data would be lost, but loading it simply
        // finds no record.
        EXPECT_THROW(SaveContinent(store, name, Continent{}), SaveError);
        EXPECT_EQ(LoadContinent(store, name), nullptr);
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// Decoding ends at the stream's end record, so extra bytes behind it neither fail the load nor
// alter the record.
TEST(SaveFileStore, StaleBytesAfterTheEndRecordStillLoad) {
    const std::string folder = testsupport::MakeScratchFolder();
    WriteFile(folder + "/S.dat",
              savetest::Encode(savetest::SampleContinent("small", 0)) + "old tail bytes");
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    auto loaded = LoadContinent(store, "S");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Id, "small");
}

TEST(SaveFileStoreWipe, DeleteAllThenQuitSaveLeavesNoSaveState) {
    const std::string folder = testsupport::MakeScratchFolder();
    fs::create_directories(folder + "/sub");
    // This file and the next two must outlive the wipe: one is a .dat in a subfolder, one is not a
    // save, and one is already quarantined.
    WriteFile(folder + "/sub/Inner.dat", "keep");
    WriteFile(folder + "/prefs.json", "keep");
    WriteFile(folder + "/Old.dat.corrupt-20240101T000000Z", "keep");
    Saves::SaveFileStore store(Saves::PosixSaveFileSystem(), folder);
    SaveContinent(store, "Continent_continent_1", savetest::SampleContinent("1", 1));
    // Saving twice leaves a .bak beside the .dat. With the temp file and the empty .dat planted
    // below, the wipe has each kind of save file to remove.
    SaveContinent(store, "Continent_continent_1", savetest::SampleContinent("2", 1));
    WriteFile(folder + "/Continent_continent_1.dat.tmp", "x");
    WriteFile(folder + "/tutorial_step_1.dat", "");

    store.DeleteAll();
    {
        platform::LogCapture log;
        // A save through the same store after the wipe must be dropped with a log line and no
        // exception, or saving on quit would bring the deleted state back.
        EXPECT_NO_THROW(
            SaveContinent(store, "Continent_continent_1", savetest::SampleContinent("3", 1)));
        EXPECT_TRUE(log.Contains("wiped"));
    }
    std::vector<std::string> left;
    // Walks subfolders too and keeps paths relative to the scratch folder, so the expected list
    // does not depend on where that folder lies.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) left.push_back(fs::relative(e.path(), folder).string());
    // Directory order is unspecified. Sorting by byte puts the capital "O" of Old.dat before the
    // lowercase names, as the expected list has it.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Old.dat.corrupt-20240101T000000Z", "prefs.json",
                                              "sub/Inner.dat"}));
}

// Saves through one facade and reads, checks and deletes through the other, which works only if
// both reach the same folder.
TEST(Serializer, BothFacadesShareOneStore) {
    const std::string folder = testsupport::MakeScratchFolder();
    platform::Application::SetPersistentDataPath(folder);
    Quavelo::World world;
    world.SetMoney(42.0);
    Quavelo::Save::Serializer::Save("World", world);
    auto loaded = Modules::Saves::Serializer::Load<Quavelo::World>("World");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Money(), 42.0);
    EXPECT_TRUE(Modules::Saves::Serializer::IsFileExist("World"));
    EXPECT_TRUE(fs::exists(folder + "/World.dat"));
    // Wrong type: none, logged, and the file is kept aside.
    {
        platform::LogCapture log;
        // The file is intact but holds another type. The load still treats it as bad: it returns
        // null, logs both type names and moves the file aside.
        EXPECT_EQ(Quavelo::Save::Serializer::Load<Continent>("World"), nullptr);
        EXPECT_TRUE(log.Contains("root is Quavelo.World, expected Continent"));
    }
    EXPECT_EQ(Quarantined(folder).size(), 1u);
    Quavelo::Save::Serializer::Delete("World");
    EXPECT_FALSE(Modules::Saves::Serializer::IsFileExist("World"));
}

namespace {

// Counts the file and folder syncs the store asks for.
class CountingFs : public FaultyFs {
public:
    // The counts go up before the call is passed on, so a sync that the fault injection makes fail
    // is counted too.
    int fileSyncs = 0;
    int folderSyncs = 0;
    int Fsync(int fd) override {
        ++fileSyncs;
        return FaultyFs::Fsync(fd);
    }
    int FsyncFolder(const std::string& f) override {
        ++folderSyncs;
        return FaultyFs::FsyncFolder(f);
    }
};

} // namespace

// Inside a group the folder sync is put off until the outermost group finishes, while each file is
// still synced during its own save.
TEST(SaveFileStoreGroup, AGroupSyncsEachFileAndTheFolderOnce) {
    const std::string folder = testsupport::MakeScratchFolder();
    CountingFs counting;
    Saves::SaveFileStore store(counting, folder);
    const Continent c = savetest::SampleContinent("continent_1", 2);
    SaveContinent(store, "A", c); // a lone save syncs its folder itself
    EXPECT_EQ(counting.folderSyncs, 1);
    // Clears the syncs of the lone save, so the numbers below belong to the group alone.
    counting.fileSyncs = counting.folderSyncs = 0;
    {
        Saves::SaveFileStore::FolderSyncGroup outer(store);
        {
            Saves::SaveFileStore::FolderSyncGroup inner(store);
            for (const char* name : {"A", "B", "C"}) SaveContinent(store, name, c);
            // Finishing a nested group must not sync the folder, since the outer group is still
            // collecting saves.
            inner.Finish();
        }
        EXPECT_EQ(counting.fileSyncs, 3);
        EXPECT_EQ(counting.folderSyncs, 0); // the outer group still holds it
        outer.Finish();
    }
    EXPECT_EQ(counting.folderSyncs, 1);
    for (const char* name : {"A", "B", "C"}) EXPECT_NE(LoadContinent(store, name), nullptr);

    // A folder sync that fails at the end of a group is reported, not lost.
    counting.fail = FaultyFs::Step::FsyncFolder;
    Saves::SaveFileStore::FolderSyncGroup group(store);
    // This save does not throw although the folder sync is set to fail, because inside the group
    // that sync has not been attempted yet.
    SaveContinent(store, "D", c);
    EXPECT_THROW(group.Finish(), SaveError);
    // The file was already renamed into place before the failed sync, so the record can be read
    // even though Finish reported an error.
    EXPECT_NE(LoadContinent(store, "D"), nullptr);
}
