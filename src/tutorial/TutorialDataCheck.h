// The tutorial's part of `quavelo content check`: the asset reads (ids valid and listed once,
// steps qualified), every unlock names a listed tutorial, every tutorial is reachable from an
// active one, the ids gameplay and the shipped layouts use have contents, the popups its steps
// create have layouts, and the swipe waits for the level that unlocks the second passage.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quavelo {

struct TutorialCheckInput {
    std::string contentDir;
    // The level passage_2 unlocks at, when the economy loaded; the swipe's level must match it.
    std::optional<int> secondPassageLevel;
    std::string secondPassageFile;
    int swipeTargetLevel = 0;
};

// Faults go to `errors`, doubts to `warnings`, each naming the file and the field. A folder
// without tutorial data (an economy-only fixture) has nothing to check.
void CheckTutorialContent(const TutorialCheckInput& in, std::vector<std::string>& errors,
                          std::vector<std::string>& warnings);

} // namespace Quavelo
