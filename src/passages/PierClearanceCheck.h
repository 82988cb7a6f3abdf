// Content rule: a vehicle on straight legs keeps clear of its passage's pier decks. Its legs run
// between the piers' mooring points (each pier's own point and the corners of its target area);
// along every leg, turned the way it travels, and through the quarter turn it makes on arriving,
// the largest body of its prefab must not overlap a deck of the passage's dressing. A boat
// sailing through a deck is an authoring error.
#pragma once

#include "platform/math.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace PierClearanceCheck {

// A rectangle on the ground (x, z): centre, unit direction of its length, half width and half
// length.
struct Footprint {
    platform::Vector2 centre{0.0f};
    platform::Vector2 along{0.0f, 1.0f};
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
};

bool Overlap(const Footprint& a, const Footprint& b);

// The pier decks of a dressing (the pier generator's plank, turned and placed as the node is).
std::vector<Footprint> DecksOf(const nlohmann::json& dressing);

// Half width and half length of the largest box among the bodies of a vehicle prefab under
// `contentDir`; zero when none can be read.
platform::Vector2 BodyHalf(const std::string& contentDir, const std::string& prefab);

// Checks one passage scene; one line when any leg touches a deck.
void CheckPassage(const std::string& contentDir, const nlohmann::json& passageScene,
                  const std::string& file, std::vector<std::string>& errors);

// Runs the rule over every passage scene under `contentDir`.
void CheckAll(const std::string& contentDir, std::vector<std::string>& errors);

} // namespace PierClearanceCheck
