// Saved members of the booster records in stream order, and the classes a booster list holds.
#pragma once

#include "boosters/BoosterAutotap.h"
#include "boosters/BoosterCollect.h"
#include "boosters/BoosterIncome.h"
#include "core/saves/RecordFields.h"

// Maps the booster classes to their save records at compile time: a type name, and for each class
// a tuple pairing a stored field name with the member that holds it. The enum is only marked as
// one, and IBooster has a list of concrete classes in place of fields. Changing a name or the
// order in a tuple changes the record layout.
template <>
struct RecordTraits<BoosterType> {
    static constexpr std::string_view TYPE_NAME = "BoosterType";
    static constexpr bool IS_ENUM = true;
};

template <>
struct RecordTraits<BoosterIncome> {
    static constexpr std::string_view TYPE_NAME = "BoosterIncome";
    // BoosterType is declared in BoosterBase and comes after the class's own members.
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("<IsActive>k__BackingField", &BoosterIncome::IsActive),
                        Saves::MakeField("RemainTime", &BoosterIncome::RemainTime),
                        Saves::MakeField("BoosterType", &BoosterBase::BoosterType));
};

template <>
struct RecordTraits<BoosterAutotap> {
    static constexpr std::string_view TYPE_NAME = "BoosterAutotap";
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("RemainTime", &BoosterAutotap::RemainTime),
                        Saves::MakeField("BoosterType", &BoosterBase::BoosterType));
};

template <>
struct RecordTraits<BoosterCollect> {
    static constexpr std::string_view TYPE_NAME = "BoosterCollect";
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("BoosterType", &BoosterBase::BoosterType));
};

// The choices for an IBooster entry; each class in Concrete has its traits above.
template <>
struct RecordTraits<IBooster> {
    static constexpr std::string_view TYPE_NAME = "IBooster";
    using Concrete = Saves::TypeList<BoosterIncome, BoosterAutotap, BoosterCollect>;
};
