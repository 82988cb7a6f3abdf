// The per-member rules of the continent and world records.
#include "economy/ContinentRecordsCheck.h"

#include "core/LevelBounds.h"
#include "economy/ContinentLevelSettings.h"

#include <cmath>
#include <fmt/format.h>

namespace {

// Far beyond anything the economy pays, yet far enough below the double range that the next
// payment cannot overflow a balance to infinity.
constexpr double MAX_AMOUNT = 1e300;

// NaN fails both comparisons and infinity exceeds the upper bound, so neither passes. Zero passes
// at one end and 1e300 itself at the other.
bool IsAmount(double v) {
    return std::isfinite(v) && v >= 0.0 && v <= MAX_AMOUNT;
}

// Like the other helpers here, it answers an empty string for a pass and a message for a fault,
// which is why callers test with !e.empty().
std::string Amount(const std::string& path, double v) {
    return IsAmount(v) ? std::string()
                       : fmt::format("{}: {} is not an amount in [0, {}]", path, v, MAX_AMOUNT);
}

// Experience left to the next level goes below 0 once earned past it, until the level is taken.
std::string Experience(const std::string& path, double v) {
    // Judges by magnitude, so -250 passes here although Amount would refuse it.
    if (std::isfinite(v) && std::fabs(v) <= MAX_AMOUNT) return {};
    return fmt::format("{}: {} is not a finite amount", path, v);
}

// Both ends are inclusive: for 1..48, level 48 passes while 0 and 49 are faults.
std::string Level(const std::string& path, int level, int low, int high) {
    if (level >= low && level <= high) return {};
    return fmt::format("{}: level {} is outside {}..{}", path, level, low, high);
}

// Judges only that there is some text; whether the id exists in the settings is not looked at.
std::string Id(const std::string& path, const RecordString& id) {
    return id.empty() ? fmt::format("{}: empty id", path) : std::string();
}

// A null list passes like a short one, so later code still has to test the pointer before walking
// the list.
template <class List>
std::string Count(const std::string& path, const List& list) {
    if (!list || list->size() <= static_cast<std::size_t>(LevelBounds::MAX_LIST_COUNT)) return {};
    return fmt::format("{}: {} entries, more than {}", path, list->size(),
                       LevelBounds::MAX_LIST_COUNT);
}

// The first non-empty fault of a list of checks.
template <class... S>
std::string First(S&&... faults) {
    // All arguments are evaluated before this body runs, so an earlier check cannot guard a later
    // one; checks that depend on each other need separate ifs. The fold runs left to right, so
    // ("", "B", "C") gives "B".
    std::string out;
    ((out.empty() ? void(out = std::forward<S>(faults)) : void()), ...);
    return out;
}

// The path grows on the way down, so a crew fault in the third passage reads
// "Passages[2].Crew[0].Level". List sizes are judged first, which bounds the loops below.
std::string CheckPassage(const std::string& path, const Passage& p) {
    constexpr int MAX = LevelBounds::MAX_UPGRADE_LEVEL;
    if (auto e = First(Id(path + ".Id", p.Id), Count(path + ".Houses", p.Houses),
                       Count(path + ".Crew", p.Crew),
                       Count(path + ".FerriesUpgrades", p.FerriesUpgrades),
                       Count(path + ".Transports", p.Transports));
        !e.empty())
        return e;
    if (p.Houses)
        for (std::size_t i = 0; i < p.Houses->size(); ++i) {
            const auto& h = (*p.Houses)[i];
            // A null entry is skipped rather than reported.
            if (!h) continue;
            const std::string at = fmt::format("{}.Houses[{}]", path, i);
            if (auto e = Id(at + ".Id", h->Id); !e.empty()) return e;
            // Among houses only a lighthouse has its level judged. The cast gives null for other
            // houses, which end with the id check.
            if (auto* l = dynamic_cast<const PassageLighthouse*>(h.get()))
                if (auto e = Level(at + ".Level", l->Level, 0, MAX); !e.empty()) return e;
        }
    // A generic lambda because the three lists hold different types that share only the Id and
    // Level members. Level 0 is accepted here, while a continent starts at 1.
    auto levels = [&](const auto& list, const char* name) -> std::string {
        if (!list) return {};
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& r = (*list)[i];
            if (!r) continue;
            const std::string at = fmt::format("{}.{}[{}]", path, name, i);
            if (auto e = First(Id(at + ".Id", r->Id), Level(at + ".Level", r->Level, 0, MAX));
                !e.empty())
                return e;
        }
        return {};
    };
    // Each list is walked even if an earlier one failed; the order only decides which fault is
    // reported.
    return First(levels(p.Crew, "Crew"), levels(p.FerriesUpgrades, "FerriesUpgrades"),
                 levels(p.Transports, "Transports"));
}

} // namespace

// Single values and list sizes come first, then the elements, so an oversized list is refused
// before it is walked.
std::string CheckRecord(const Continent& c) {
    constexpr int CAP = ContinentLevelSettings::MAX_LEVEL;
    // MaxResetLevel may be 0, the value of a new record, while Level may not. RemainingExp goes
    // through Experience because it can be negative.
    if (auto e = First(Id("Id", c.Id), Level("Level", c.Level, 1, CAP),
                       Level("MaxResetLevel", c.MaxResetLevel, 0, CAP),
                       Experience("RemainingExp", c.RemainingExp), Amount("Money", c.Money),
                       Count("Passages", c.Passages), Count("Boosters", c.Boosters),
                       Count("Ugrades", c.Ugrades));
        !e.empty())
        return e;
    if (c.EnterBackgroundDate.Ticks() > DateTime::MAX_TICKS)
        return fmt::format("EnterBackgroundDate: ticks {} are past the calendar's end",
                           c.EnterBackgroundDate.Ticks());
    if (c.Passages)
        for (std::size_t i = 0; i < c.Passages->size(); ++i)
            if (const auto& p = (*c.Passages)[i])
                if (auto e = CheckPassage(fmt::format("Passages[{}]", i), *p); !e.empty()) return e;
    // A booster's time left is not judged here: it runs below 0 before the booster ends, and
    // the restore retires any time that cannot run down.
    if (c.Ugrades)
        for (std::size_t i = 0; i < c.Ugrades->size(); ++i)
            if (const auto& u = (*c.Ugrades)[i])
                if (auto e = First(Id(fmt::format("Ugrades[{}]._id", i), RecordString(u->Id())),
                                   Level(fmt::format("Ugrades[{}]._level", i), u->Level(), 0,
                                         LevelBounds::MAX_UPGRADE_LEVEL));
                    !e.empty())
                    return e;
    return {};
}

namespace Quavelo {
// Only the balance is judged; the OnChanged delegate is ignored. A balance of -1 is reported under
// "_money", the member's name in the save.
std::string CheckRecord(const World& world) {
    return Amount("_money", world.Money());
}
} // namespace Quavelo
