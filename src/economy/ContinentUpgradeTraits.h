// Saved members of the continent upgrade records: the base class's private id and level,
// written under the base class's name.
#pragma once

#include "core/saves/RecordFields.h"
#include "economy/ContinentUpgrade.h"

template <>
struct RecordTraits<ContinentUpgrade> {
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("ContinentUpgrade+_id", &ContinentUpgrade::_id),
                        Saves::MakeField("ContinentUpgrade+_level", &ContinentUpgrade::_level));
};

template <>
struct RecordTraits<ContinentUpgradeIncome> {
    static constexpr std::string_view TYPE_NAME = "ContinentUpgradeIncome";
    static constexpr auto FIELDS = RecordTraits<ContinentUpgrade>::FIELDS;
};

template <>
struct RecordTraits<ContinentUpgradeReset> {
    static constexpr std::string_view TYPE_NAME = "ContinentUpgradeReset";
    static constexpr auto FIELDS = RecordTraits<ContinentUpgrade>::FIELDS;
};

template <>
struct RecordTraits<IContinentUpgrade> {
    static constexpr std::string_view TYPE_NAME = "IContinentUpgrade";
    using Concrete = Saves::TypeList<ContinentUpgradeIncome, ContinentUpgradeReset>;
};
