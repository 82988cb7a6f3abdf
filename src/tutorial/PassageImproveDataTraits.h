// Saved members of the improve-buttons record.
#pragma once

#include "core/saves/RecordFields.h"
#include "tutorial/PassageImproveData.h"
#include "tutorial/PassageImproveDataCheck.h"

// Ties the record's type name and its single saved field, Objects, to the class member that holds
// the list.
template <>
struct RecordTraits<Quavelo::PassageImproveData> {
    static constexpr std::string_view TYPE_NAME = "Quavelo.PassageImproveData";
    static constexpr auto FIELDS =
        std::make_tuple(Saves::MakeField("Objects", &Quavelo::PassageImproveData::Objects));
};
