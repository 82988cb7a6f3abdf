// The game's scenes: "Loading" (plays the authored loading sequence), "Main" (the game scene's
// long-lived components) and the map scenes. Registered before the first frame.
#pragma once

#include <memory>

class GlobalSettings;

namespace Quavelo {

// The resource path of the loading scene's step list.
inline constexpr const char* LOADING_SEQUENCE_ASSET = "Loading/LoadingSequence";

// Registers "Loading", "Main" and the stand-in "ContinentMap" and "WorldMap" scenes.
void RegisterGameScenes();

// When set, the continents the game scene offers instead of the content's global settings (the
// sim measures one continent alone this way).
std::shared_ptr<const GlobalSettings>& GameSettingsOverride();

// Whether the game scene's continents controller runs its 20-second autosave (the sim turns it
// off and saves once at the end).
bool& GameAutosaveEnabled();

} // namespace Quavelo
