// The game's scenes: "Loading" (plays the authored loading sequence) and "Main" (the game
// scene's long-lived components). Registered with the scene manager before the first frame.
#pragma once

namespace Quavelo {

// The resource path of the loading scene's step list.
inline constexpr const char* LOADING_SEQUENCE_ASSET = "Loading/LoadingSequence";

void RegisterGameScenes();

} // namespace Quavelo
