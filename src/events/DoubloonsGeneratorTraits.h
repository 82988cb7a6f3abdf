// Saved members of the doubloon generator's state in stream order.
#pragma once

#include "core/saves/RecordFields.h"
#include "events/DoubloonsGenerator.h"
#include "events/DoubloonsGeneratorCheck.h"

// Gives the record code a type name and a tuple pairing each saved name with its member; tuple
// order is stream order, so swapping entries changes how stored states read.
template <>
struct RecordTraits<DoubloonsGenerator::State> {
    static constexpr std::string_view TYPE_NAME = "DoubloonsGenerator+State";
    static constexpr auto FIELDS = std::make_tuple(
        Saves::MakeField("_generatedCount", &DoubloonsGenerator::State::_generatedCount),
        Saves::MakeField("_lastActiveDate", &DoubloonsGenerator::State::_lastActiveDate));
};
