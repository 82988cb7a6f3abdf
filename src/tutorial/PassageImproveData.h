// Per-passage record of the items already shown by the improve-buttons tutorial: a nullable
// list of item ids, saved in a file named after the passage.
#pragma once

#include "core/RecordList.h"
#include "core/RecordString.h"

#include <memory>
#include <string>
#include <vector>

namespace Quavelo {

class PassageImproveData {
public:
    PassageImproveData() : Objects(std::make_shared<RecordStrings>()) {}

    // Null when the saved list was null.
    std::shared_ptr<RecordStrings> Objects;
};

} // namespace Quavelo
