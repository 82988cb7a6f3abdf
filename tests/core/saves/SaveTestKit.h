// Shared pieces of the save-file tests: sample records, a file-system that fails one chosen
// step, and a byte builder for hand-made streams.
#pragma once

#include "app/SaveSchema.h"
#include "core/saves/RecordCodec.h"
#include "core/saves/SaveFileSystem.h"

#include <cerrno>
#include <string>

namespace savetest {

// Equal arguments give equal records, which lets tests compare a loaded record with a fresh one.
// Passages are numbered from 1, so passages = 2 gives "passage_1" and "passage_2", and 0 leaves
// the list empty. Tests index into the crew and transports, so removing entries here breaks them.
inline Continent SampleContinent(const std::string& id, int passages) {
    Continent c;
    c.Id = id;
    c.Level = 5;
    c.Money = 12.5;
    for (int p = 0; p < passages; ++p) {
        auto passage = std::make_shared<Passage>();
        passage->Id = "passage_" + std::to_string(p + 1);
        passage->IsBought = true;
        // A passage's lists are created here before use, while the continent's own lists are
        // pushed to directly and so must exist once it is constructed.
        passage->Houses = MakeRecordList<PassageHouse>();
        passage->Houses->push_back(std::make_shared<PassageHouse>("passage_house_crew", true));
        // A derived type in a list of its base, so the sample also exercises records whose
        // concrete type differs from the list's element type.
        passage->Houses->push_back(
            std::make_shared<PassageLighthouse>("passage_house_lighthouse", true, 2));
        passage->Crew = MakeRecordList<CrewMember>();
        passage->Crew->push_back(std::make_shared<CrewMember>("crew_captain_id", 3));
        // Left empty so that the sample also covers a list without entries.
        passage->FerriesUpgrades = MakeRecordList<GeneralPassageTransportUpgrade>();
        passage->Transports = MakeRecordList<Transport>();
        for (int t = 0; t < 5; ++t)
            passage->Transports->push_back(std::make_shared<Transport>("ferry", t));
        c.Passages->push_back(passage);
    }
    auto income = std::make_shared<BoosterIncome>();
    income->IsActive = true;
    income->RemainTime = 3.5f;
    c.Boosters->push_back(income);
    c.Boosters->push_back(std::make_shared<BoosterCollect>());
    auto up = std::make_shared<ContinentUpgradeIncome>();
    up->SetId("upgrade_income");
    up->SetLevel(2);
    c.Ugrades->push_back(up);
    c.EnterBackgroundDate = DateTime::FromTicks(638'500'000'000'000'000, DateTimeKind::Local);
    c.OfflineRewardTimeSpan = TimeSpan{600'000'000};
    return c;
}

// Blocks taken from the global operator new so far in this test binary.
std::size_t AllocationCount();

// Tests also pass spoiled records through here to get bytes that DecodeChecked must refuse, so
// this must not start rejecting bad values.
inline std::string Encode(const Continent& c) {
    return Saves::RootCodec<Continent>::Encode(c);
}

// Wraps the real file system and fails the chosen step once with `error`.
class FaultyFs : public Saves::SaveFileSystem {
public:
    enum class Step {
        None,
        Create,
        Write,
        ShortWrite,
        Fsync,
        Close,
        Link,
        Rotate,
        RenameIn,
        FsyncFolder
    };
    // One step can be armed at a time. Set it just before the call under test; it falls back to
    // None when it fires.
    Step fail = Step::None;
    int error = EIO;

    int CreateNew(const std::string& p, int& fd) override {
        if (Take(Step::Create)) return error;
        return Real().CreateNew(p, fd);
    }
    int Write(int fd, std::string_view b) override {
        if (Take(Step::Write)) return error;
        // Really writes the first half, 3 of 7 bytes for instance, before reporting the error, so
        // a truncated file is left on disk for the store to deal with.
        if (Take(Step::ShortWrite)) {
            (void)Real().Write(fd, b.substr(0, b.size() / 2));
            return error;
        }
        return Real().Write(fd, b);
    }
    int Fsync(int fd) override { return Take(Step::Fsync) ? error : Real().Fsync(fd); }
    int Close(int fd) override {
        // The real close comes first, so a simulated failure does not leak the descriptor.
        int rc = Real().Close(fd);
        return Take(Step::Close) ? error : rc;
    }
    int Rename(const std::string& from, const std::string& to) override {
        // Renames are told apart by suffix: "World.dat.bak.new" to "World.dat.bak" is a rotation,
        // "World.dat.tmp" to "World.dat" brings the new save in. The size test keeps the unsigned
        // subtraction from wrapping on short names.
        bool rotate = to.size() > 4 && to.substr(to.size() - 4) == ".bak";
        bool in = from.size() > 4 && from.substr(from.size() - 4) == ".tmp";
        // The suffix is tested before Take, so an unrelated rename does not use up the armed
        // failure.
        if (rotate && Take(Step::Rotate)) return error;
        if (in && Take(Step::RenameIn)) return error;
        return Real().Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) override {
        return Take(Step::Link) ? error : Real().Link(from, to);
    }
    int FsyncFolder(const std::string& f) override {
        return Take(Step::FsyncFolder) ? error : Real().FsyncFolder(f);
    }
    int Remove(const std::string& p) override { return Real().Remove(p); }
    int ReadAll(const std::string& p, std::string& o, std::size_t l) override {
        return Real().ReadAll(p, o, l);
    }
    bool Exists(const std::string& p) override { return Real().Exists(p); }
    Saves::FileKind Kind(const std::string& p) override { return Real().Kind(p); }
    int ListFiles(const std::string& f, std::vector<std::string>& n) override {
        return Real().ListFiles(f, n);
    }

private:
    static Saves::SaveFileSystem& Real() { return Saves::PosixSaveFileSystem(); }
    // Disarms the step as it reports a match, so with Fsync armed the first Fsync returns error
    // and a second one reaches the real file system.
    bool Take(Step s) {
        if (fail != s) return false;
        fail = Step::None;
        return true;
    }
};

} // namespace savetest
