// The hint pattern every tutorial component shares: wait the tutorial's delay, then show the
// hand. A restart stops the running wait first, so there is never more than one.
#pragma once

#include "platform/component.h"

#include <optional>
#include <string>

namespace Quavelo {

class TutorialPointer;

class HintRoutine {
public:
    void Restart(platform::Component& owner, float delay, TutorialPointer* hand);
    // Stops the wait; the hand stays as it is.
    void Stop(platform::Component& owner);
    // Stops the wait and hides the hand.
    void StopAndHide(platform::Component& owner, TutorialPointer* hand);
    bool IsRunning(const platform::Component& owner) const;

private:
    platform::RoutineHandle _handle;
};

// Reading the current continent for the tutorials' goals.
namespace TutorialWorld {
int Level();
double Money();
// The passage of the current continent is bought (false when it is not built).
bool IsPassageBought(const std::string& passageId);
// Its price in the current continent's settings; none when it has no such passage.
std::optional<double> PassagePrice(const std::string& passageId);
// A continent's price in the global settings; 0 when there is no such continent.
double ContinentPrice(const std::string& continentId);
} // namespace TutorialWorld

} // namespace Quavelo
