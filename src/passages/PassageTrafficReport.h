// The traffic account of a game run (--traffic-report): per passage scene with path-following
// vehicles, the legs each finished, the longest game-time span any went without finishing one,
// the traffic resolver's releases and the frames in which two vehicles of a kind came within
// 1.0 of each other with neither immune. Sampled once per frame; nothing is allocated per frame
// once every vehicle has been seen.
#pragma once

#include <string>
#include <vector>

class ActivePassageComponent;
class TransportComponent;
class TransportMovementControllerBase;

class PassageTrafficReport {
public:
    static constexpr float OVERLAP_DISTANCE = 1.0f;

    // Looks at every passage scene on the map now; `time` is the game time in seconds.
    void Sample(double time);
    // "traffic <passage> legs=a,b,… stall=S resolves=R overlaps=O", in map order.
    std::vector<std::string> Lines(double time) const;

private:
    struct Vehicle {
        const TransportComponent* transport = nullptr;
        TransportMovementControllerBase* movement = nullptr;
        int legs = 0;
        bool wasMoving = false;
        double lastLeg = 0.0;
    };
    struct Scene {
        std::string passage;
        const ActivePassageComponent* scene = nullptr;
        std::vector<Vehicle> vehicles;
        double longestStall = 0.0;
        long long resolves = 0;
        long long overlaps = 0;
    };
    Scene& SceneFor(const ActivePassageComponent& scene);

    std::vector<Scene> _scenes;
};
