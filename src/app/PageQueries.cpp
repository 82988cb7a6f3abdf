// What the browser page (its status line and its tests) may ask the running game, through
// Module.ccall: a read-only look, never a way to change the game.
#include "economy/ContinentsController.h"

// The shared money balance, or -1 before the game has made its world record.
extern "C" __attribute__((used, visibility("default"))) double quavelo_world_money() {
    auto* continents = ContinentsController::InstanceIfAlive();
    if (continents == nullptr) return -1.0;
    return continents->WorldInfo().Money();
}
