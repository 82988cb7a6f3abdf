// Content rule: every house of a passage stands on land. The islands come from the continent
// map's dressing (their outlines are the island generator's own), the houses from the passage
// scenes' markers placed at their passage's slot, and a house's footprint is its model's
// ground plan. A house in open water is an authoring error.
#pragma once

#include "platform/math.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace HousePlacementCheck {

// Each island's sand top as a world x/z polygon (parents' offsets applied).
using Land = std::vector<platform::Vector2>;
std::vector<Land> IslandsOf(const nlohmann::json& dressing);

bool Inside(const Land& land, platform::Vector2 point);

// Half the ground plan (x, z) of a house model, read from `<contentDir>/models/<model>.json`;
// `fallback` when the recipe cannot be read.
platform::Vector2 FootprintHalf(const std::string& contentDir, const std::string& model,
                                platform::Vector2 fallback);

// Checks `passageScene`'s house markers at slot `origin`; one line per house off land.
void CheckHouses(const std::string& contentDir, const nlohmann::json& passageScene,
                 const std::string& file, platform::Vector3 origin,
                 const std::vector<Land>& islands, std::vector<std::string>& errors);

// Runs the rule over every continent's passages (slots in route order) under `contentDir`.
void CheckAll(const std::string& contentDir,
              const std::vector<std::vector<std::string>>& passagesByContinent,
              std::vector<std::string>& errors);

} // namespace HousePlacementCheck
