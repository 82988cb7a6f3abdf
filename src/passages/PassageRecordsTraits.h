// Saved members of a passage and its elements in stream order. A lighthouse writes its own
// level first, then the fields it inherits from PassageHouse.
#pragma once

#include "core/saves/RecordFields.h"
#include "passages/PassageRecords.h"

// Describes the saved passage records as compile-time tables, each pairing a type name with an
// ordered tuple of field names and member pointers. Passage is the root: its four lists hold
// houses, crew members, upgrades and vehicles, whose own tables stand above it. Houses may be of
// more than one type, so PassageHouse also lists its concrete types.
template <>
struct RecordTraits<PassageHouse> {
    static constexpr std::string_view TYPE_NAME = "PassageHouse";
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("Id", &PassageHouse::Id),
                        Saves::MakeField("IsBought", &PassageHouse::IsBought));
    using Concrete = Saves::TypeList<PassageLighthouse, PassageHouse>;
};

template <>
struct RecordTraits<PassageLighthouse> {
    // The name is a separate literal, so renaming the C++ class does not change it.
    static constexpr std::string_view TYPE_NAME = "PassageLighthouse";
    // This tuple takes nothing from the PassageHouse table. A saved field added to PassageHouse
    // must be added here too, or lighthouses would leave it out.
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("Level", &PassageLighthouse::Level),
                        Saves::MakeField("Id", &PassageHouse::Id),
                        Saves::MakeField("IsBought", &PassageHouse::IsBought));
};

template <>
struct RecordTraits<CrewMember> {
    static constexpr std::string_view TYPE_NAME = "CrewMember";
    static constexpr auto FIELDS = std::make_tuple(Saves::MakeField("Id", &CrewMember::Id),
                                                   Saves::MakeField("Level", &CrewMember::Level));
};

template <>
struct RecordTraits<GeneralPassageTransportUpgrade> {
    static constexpr std::string_view TYPE_NAME = "GeneralPassageTransportUpgrade";
    // Crew members, upgrades and vehicles have the same field layout; TYPE_NAME is what differs
    // between their tables.
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("Id", &GeneralPassageTransportUpgrade::Id),
                        Saves::MakeField("Level", &GeneralPassageTransportUpgrade::Level));
};

template <>
struct RecordTraits<Transport> {
    static constexpr std::string_view TYPE_NAME = "Transport";
    static constexpr auto FIELDS = std::make_tuple(Saves::MakeField("Id", &Transport::Id),
                                                   Saves::MakeField("Level", &Transport::Level));
};

template <>
struct RecordTraits<Passage> {
    static constexpr std::string_view TYPE_NAME = "Passage";
    // A new list in Passage needs an entry here, and its element type needs a table of its own.
    static constexpr auto FIELDS = std::make_tuple(
        Saves::MakeField("Id", &Passage::Id), Saves::MakeField("IsBought", &Passage::IsBought),
        Saves::MakeField("IsUnlocked", &Passage::IsUnlocked),
        Saves::MakeField("Houses", &Passage::Houses), Saves::MakeField("Crew", &Passage::Crew),
        Saves::MakeField("FerriesUpgrades", &Passage::FerriesUpgrades),
        Saves::MakeField("Transports", &Passage::Transports));
};
