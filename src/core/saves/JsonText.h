// Prints JSON with numbers in their shortest round-trip form (std::to_chars), which nlohmann's
// own printer does not promise, so dumps of floats read as the values that were saved.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Saves {

std::string JsonToText(const nlohmann::ordered_json& json);

} // namespace Saves
