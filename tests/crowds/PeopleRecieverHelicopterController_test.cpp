// The helicopter's unload: turn about to face the exit, unload, turn back to the heading it had,
// and lift off a short pause later. Turns are scripted to take their asked duration in frames.
#include "crowds/PeopleReciever.h"
#include "crowds/PeopleRecieverHelicopterController.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

class TimedTurns : public platform::Component, public ITransportMovement {
public:
    struct Turn {
        float duration;
        platform::Vector3 euler;
    };
    std::vector<Turn> turns;

    bool IsMoving() const override { return false; }
    float PathСompleteness() const override { return 0.0f; }
    void SetRotation(float duration, platform::Vector3 euler, TransportCallback done) override {
        turns.push_back({duration, euler});
        _left = duration;
        _target = euler;
        _done = std::move(done);
    }
    void SetTarget(Pier*) override {}
    void Move(TransportCallback) override {}
    void Stop() override {}
    void Update() override {
        if (!_done) return;
        _left -= platform::Time::deltaTime();
        if (_left > 1e-6f) return;
        transform().SetRotation(platform::Quaternion(glm::radians(_target)));
        TransportCallback done = std::move(_done);
        _done = nullptr;
        done();
    }

private:
    float _left = 0.0f;
    platform::Vector3 _target{0.0f};
    TransportCallback _done;
};

} // namespace

TEST(PeopleReciever, HelicopterTurnsAboutUnloadsTurnsBackThenLiftsOff) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(60);
    auto* vehicle = platform::GameObject::Create("helicopter");
    vehicle->transform().SetRotation(
        glm::angleAxis(glm::radians(30.0f), platform::Vector3(0, 1, 0)));
    auto* turns = vehicle->AddComponent<TimedTurns>();
    auto* reciever = vehicle->AddComponent<PeopleReciever>();
    auto* controller = vehicle->AddComponent<PeopleRecieverHelicopterController>();
    controller->Initialize();
    engine.RunFrames(1);
    int frames = 0;
    bool done = false;
    controller->Release([&done] { done = true; });
    using State = PeopleRecieverHelicopterController::ReleaseState;
    std::vector<State> states{controller->CurrentReleaseState()};
    while (!done && frames < 600) {
        engine.RunFrames(1);
        ++frames;
        if (controller->CurrentReleaseState() != states.back())
            states.push_back(controller->CurrentReleaseState());
        // The unload starts only once the turn about is over, and ends before the turn back.
        if (reciever->IsReleasing()) {
            EXPECT_EQ(turns->turns.size(), 1u);
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(states, (std::vector<State>{State::TurningOut, State::Releasing, State::TurningBack,
                                          State::LiftingOff, State::Idle}));
    ASSERT_EQ(turns->turns.size(), 2u);
    EXPECT_FLOAT_EQ(turns->turns[0].duration, 0.5f);
    EXPECT_NEAR(turns->turns[0].euler.y, 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(turns->turns[1].duration, 0.5f);
    EXPECT_NEAR(turns->turns[1].euler.y, 30.0f, 1e-3f) << "turns back to the heading it had";
    // 0.5 s out, the 1.5 s unload clock, 0.5 s back, 0.2 s pause: within a frame per step.
    EXPECT_NEAR(frames / 60.0, 0.5 + 1.5 + 0.5 + 0.2, 4.0 / 60);
}
