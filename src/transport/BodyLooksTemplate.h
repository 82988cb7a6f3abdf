// The looks a body template may carry besides its shape: an animation set (with its animator
// or skeleton), an effects set (with its particle systems) and, on boats, a captain. Read from
// the body JSON keys "animations", "effects" and "captain"; content faults name file and field.
#pragma once

#include "platform/math.h"

#include <string>
#include <vector>

namespace platform {
class ContentReader;
class GameObject;
class ParticleSystem;
} // namespace platform
class TransportBody;

struct ParticleSpec {
    platform::Vector3 offset{0.0f};
    float rate = 10.0f;
    std::vector<std::pair<float, int>> bursts;
    float duration = 1.0f;
    bool loop = true;
    float lifetime = 1.0f;
    float speed = 1.0f;
    float speedSpread = 0.0f;
    platform::Vector3 direction{0.0f, 1.0f, 0.0f};
    float coneAngle = 0.3f;
    float startSize = 0.2f;
    float endSize = 0.2f;
    platform::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    platform::Vector3 gravity{0.0f};
    int capacity = 64;
};

struct BodyLooksSpec {
    std::string animationsType;
    std::string animator; // "animators/<name>"
    std::string skeleton; // "skeletons/<name>"
    std::string effectsType;
    // By role: trail, appear, acceleration, smoke; paddles and paddle splashes as lists.
    std::vector<std::pair<std::string, ParticleSpec>> particles;
    bool hasCaptain = false;
    std::string captainId;
    std::string captainSkeleton;
    platform::Vector3 captainOffset{0.0f};

    // Consumes "animations", "effects" and "captain" of a body object.
    void Read(const platform::ContentReader& body);
    // Adds the looks to a freshly built body.
    void Build(platform::GameObject& root, TransportBody& body) const;
};
