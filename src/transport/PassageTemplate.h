// Builds a passage scene from its authored template (piers with their trajectories, pier sets,
// crowd, time-scale values) and registers the vehicle and body templates it names. Content
// faults refuse the build and are logged with file and field.
#pragma once

#include "passages/PassageTransportSettings.h"
#include "platform/math.h"

#include <map>
#include <string>
#include <vector>

class ActivePassageComponent;

namespace platform {
class Template;
class Transform;
} // namespace platform

struct PassageTimeScaleValues {
    int _tapsToMaxFactor = 10;
    float _reduceToDefaultFactorTime = 2.0f;
};

struct PassageBuildResult {
    ActivePassageComponent* Passage = nullptr;
    // Vehicle template per kind of the passage.
    std::map<TransportType, const platform::Template*> TransportPrefabs;
    PassageTimeScaleValues TimeScale;
    // "<file>: <path>: <message>" for every refusal.
    std::vector<std::string> Errors;
    bool Ok() const { return Passage != nullptr && Errors.empty(); }
};

namespace PassageTemplate {

// The passage scene of `resourcePath` ("scenes/passages/passage_1") as a new root object at
// `origin`; nothing is left in the scene when the build is refused.
PassageBuildResult Build(const std::string& resourcePath, platform::Vector3 origin);

// The vehicle template of a resource path ("prefabs/transport/ferry"), registered once;
// null (with `error` set) when the template is refused.
const platform::Template* VehicleTemplate(const std::string& resourcePath, std::string* error);
// The body template of a resource path ("prefabs/bodies/ferry_small"), registered once.
const platform::Template* BodyTemplate(const std::string& resourcePath, std::string* error);

// The pooled passenger template of one passage. Each passage has its own, so its pool only ever
// hands back passengers dressed in that passage's colours.
const platform::Template& PassengerTemplate(const std::string& passageId);
// The pooled label templates.
const platform::Template& MoneyLabelTemplate();
const platform::Template& CritLabelTemplate();

} // namespace PassageTemplate
