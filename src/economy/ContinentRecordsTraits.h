// Saved members of the continent and world records in stream order.
#pragma once

#include "boosters/BoosterTraits.h"
#include "core/saves/RecordFields.h"
#include "economy/ContinentRecords.h"
#include "economy/ContinentRecordsCheck.h"
#include "economy/ContinentUpgradeTraits.h"
#include "passages/PassageRecordsTraits.h"

// The tuple order is the stream order and the strings are the saved names, so reordering or
// renaming an entry changes the format. "Ugrades" must keep its spelling.
template <>
struct RecordTraits<Continent> {
    static constexpr std::string_view TYPE_NAME = "Continent";
    static constexpr auto FIELDS = std::make_tuple(
        Saves::MakeField("Id", &Continent::Id), Saves::MakeField("Level", &Continent::Level),
        Saves::MakeField("MaxResetLevel", &Continent::MaxResetLevel),
        Saves::MakeField("RemainingExp", &Continent::RemainingExp),
        Saves::MakeField("Money", &Continent::Money),
        Saves::MakeField("Passages", &Continent::Passages),
        Saves::MakeField("Boosters", &Continent::Boosters),
        Saves::MakeField("Ugrades", &Continent::Ugrades),
        Saves::MakeField("EnterBackgroundDate", &Continent::EnterBackgroundDate),
        Saves::MakeField("OfflineRewardTimeSpan", &Continent::OfflineRewardTimeSpan));
};

// World declares this specialization a friend, which is what allows the pointer to its private
// _money below.
template <>
struct RecordTraits<Quavelo::World> {
    // The namespace is written with a dot, not with "::".
    static constexpr std::string_view TYPE_NAME = "Quavelo.World";
    // OnChanged keeps its place ahead of _money although the game leaves it empty; removing it
    // would change the saved layout.
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("OnChanged", &Quavelo::World::OnChanged),
                        Saves::MakeField("_money", &Quavelo::World::_money));
};
