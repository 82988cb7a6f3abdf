// The save files' schema: every record type a save may hold, gathered from the traits tables
// of the root records, and the by-name dispatch the tools use when the root type is not known.
#pragma once

#include "core/saves/RecordCodec.h"
#include "economy/ContinentRecordsTraits.h"
#include "events/DoubloonsGeneratorTraits.h"
#include "tutorial/PassageImproveDataTraits.h"

#include <string>
#include <string_view>

namespace Saves {

// Decodes `bytes` as whichever root record it holds and returns its JSON form.
// Throws NrbfError.
Json DumpToJson(std::string_view bytes);
// Encodes a JSON form (as DumpToJson makes it) back to bytes. Throws JsonSchemaError.
std::string PackFromJson(const Json& json);

} // namespace Saves
