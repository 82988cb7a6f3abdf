// Looks relays and sets: the same calls whichever of body and relay comes first, a body swap
// while moving, a boat's enter animation at most five times in a second, a helicopter's landing
// clip following the distance left and its rise after leaving the pad, and paddle splashes in
// time with the captain.
#include "transport/PathWorld.h"

#include "platform/animator.h"
#include "platform/particles.h"
#include "platform/skeleton_animation.h"
#include "transport/BezierPathComponent.h"
#include "transport/FerryCaptain.h"
#include "transport/FerryFxController.h"
#include "transport/FerryFxSystems.h"
#include "transport/ITransportFxSystem.h"
#include "transport/TransportAnimationsController.h"
#include "transport/TransportAnimatorAnimations.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBoatAnimations.h"
#include "transport/TransportBody.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Both recorders write into one shared journal, each entry prefixed with the body's tag, so a
// single list shows what several bodies heard and in which order. Note dereferences journal
// without a check, so it must be set before the first call.
struct RecordingAnimations : TransportBaseAnimations {
    Journal* journal = nullptr;
    std::string tag;
    void Note(const char* what) { journal->push_back(tag + "." + what); }
    void Appear() override { Note("Appear"); }
    void RecievePassenger() override { Note("Recieve"); }
    void Release() override { Note("Release"); }
    void StartMove() override { Note("StartMove"); }
    void StopMove() override { Note("StopMove"); }
};

// The fx prefix keeps these entries apart from those of RecordingAnimations under the same tag:
// "first.fxStart" against "first.StartMove". A tap leaves no entry.
struct RecordingFx : platform::Component, ITransportFxSystem {
    Journal* journal = nullptr;
    std::string tag;
    void OnInitialize() override { journal->push_back(tag + ".fxInit"); }
    void OnMoveStarted() override { journal->push_back(tag + ".fxStart"); }
    void OnMoveFinished() override { journal->push_back(tag + ".fxStop"); }
    void OnTapped() override {}
};

// IsMoving only reports the flag, and raising the movement events does not change it. A test has
// to set the flag and raise the matching event itself. Move drops its callback, so no leg ever
// finishes on its own.
struct FakeMovement : platform::Component, ITransportMovement {
    bool moving = false;
    bool IsMoving() const override { return moving; }
    float PathСompleteness() const override { return 0.0f; }
    void SetRotation(float, platform::Vector3, TransportCallback) override {}
    void SetTarget(Pier*) override {}
    void Move(TransportCallback) override {}
    void Stop() override {}
};

struct FakeReciever : platform::Component, ITransportRecieverController {
    void Request() override {}
    void Recieve(TransportCallback) override {}
    void Release(TransportCallback) override {}
};

// A vehicle with stand-ins for movement and receiver, and bodies that record what they hear.
struct LooksRig {
    // Members are initialised in declaration order, so the engine stands first: the vehicle and
    // its components are created by the initialisers below. It is also destroyed last.
    platform::Engine engine{platform::EngineConfig{}};
    Journal journal;
    platform::GameObject* vehicle = platform::GameObject::Create("Vehicle");
    TransportComponent* transport = vehicle->AddComponent<TransportComponent>();
    FakeMovement* movement = vehicle->AddComponent<FakeMovement>();
    FakeReciever* reciever = vehicle->AddComponent<FakeReciever>();

    // Builds a body as a child of the vehicle with both recorders wired in, but does not hand it
    // to the transport. The caller does that with SetFerryBody, which lets a test choose the
    // moment.
    BoatBody* Body(const std::string& tag) {
        auto* o = platform::GameObject::Create(tag, vehicle->transform());
        auto* body = o->AddComponent<BoatBody>();
        auto* a = o->AddComponent<RecordingAnimations>();
        a->journal = &journal;
        a->tag = tag;
        auto* fx = o->AddComponent<RecordingFx>();
        fx->journal = &journal;
        fx->tag = tag;
        body->_ferryAnimations = a;
        body->_ferryFxSystem = fx;
        return body;
    }
};

// Plays one scripted trip and returns what the bodies heard. With bodyFirst the body is already
// set when the two relays initialise; without it they start with no body and get one afterwards.
// The journal is copied out, since the rig ends with the function.
Journal RunOrder(bool bodyFirst) {
    platform::Log::SetQuiet(true);
    LooksRig rig;
    auto* animations = rig.vehicle->AddComponent<TransportAnimationsController>();
    auto* effects = rig.vehicle->AddComponent<FerryFxController>();
    BoatBody* first = rig.Body("first");
    if (bodyFirst) rig.transport->SetFerryBody(first);
    animations->Initialize();
    effects->Initialize();
    if (!bodyFirst) rig.transport->SetFerryBody(first);
    // The flag goes up before the event and stays up through the swap below. The second body is
    // expected to hear StartMove and fxStart although OnMovementStarted is raised only once,
    // before it exists.
    rig.movement->moving = true;
    rig.movement->OnMovementStarted.Raise();
    rig.reciever->OnItemRecieve.Raise();
    // The next stage's body arrives mid-leg.
    rig.transport->SetFerryBody(rig.Body("second"));
    // From here only the second body may hear anything: the expected journal has no StopMove,
    // fxStop or Release for the first.
    rig.movement->moving = false;
    rig.movement->OnMovementFinished.Raise();
    rig.reciever->OnItemReleased.Raise(true);
    animations->Deinitialize();
    effects->Deinitialize();
    return rig.journal;
}

} // namespace

// The expected list has an Appear for the first body and none for the second: a body swapped in
// during a leg is initialised and set moving, but does not appear again.
TEST(TransportAnimations, EitherComponentOrderAndASwapWhileMovingGiveTheSameCalls) {
    const Journal expected = {"first.Appear",    "first.fxInit",   "first.fxStart",
                              "first.StartMove", "first.Recieve",  "second.StartMove",
                              "second.fxInit",   "second.fxStart", "second.StopMove",
                              "second.fxStop",   "second.Release"};
    const Journal before = RunOrder(true);
    const Journal after = RunOrder(false);
    // This comparison is exact, order included; only the one against the written list below is
    // loosened.
    EXPECT_EQ(before, after);
    // Order within one event follows subscription; compare as sets of what each body heard.
    Journal a = before, b = expected;
    // Sorting keeps duplicates, so a call that is missing or made twice still fails the
    // comparison.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
}

TEST(TransportAnimations, BoatEnterAnimationAtMostFiveTimesInASecond) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    platform::Time::SetTargetFrameRate(60);
    auto* o = platform::GameObject::Create("Boat");
    o->AddComponent<BoatBody>();
    o->AddComponent<platform::SkeletonAnimation>()->Load("skeletons/boat");
    auto* boat = o->AddComponent<TransportBoatAnimations>();
    // At 60 frames a second six frames last 0.1 s, so the ten boardings fall at 0.0, 0.1 and so on
    // up to 0.9 s, all within one second. Five of them must add nothing to the count.
    for (int i = 0; i < 10; ++i) {
        boat->RecievePassenger();
        engine.RunFrames(6); // a tenth of a second
    }
    EXPECT_EQ(boat->EnterAnimationsPlayed(), 5);
}

TEST(TransportAnimations, HelicopterLandsAlongTheDistanceLeftAndRisesOffThePad) {
    pathtest::PathWorld world(4.0);
    world.AddPath("ring", pathtest::Ring(10.0f), true);
    TransportComponent* heli =
        world.AddVehicle<TransportBezierCircleMovementController>("test/looks_heli");
    auto* movement = heli->GetComponent<TransportBezierCircleMovementController>();
    auto* bodyObject = platform::GameObject::Create("Body", heli->transform());
    auto* animator = bodyObject->AddComponent<platform::Animator>();
    ASSERT_TRUE(animator->Load("animators/helicopter"));
    auto* plane = bodyObject->AddComponent<TransportPlaneAnimations>();
    Pier* from = world.AddPad("From", 0.0f);
    Pier* to = world.AddPad("To", 30.0f, from);
    // The helicopter starts at the angle given to the "From" pad, so the distance travelled is
    // counted from a pad and the rise can be tested as leaving it.
    movement->PlaceAt(0.0f);
    movement->SetTarget(to);
    movement->Move(nullptr);
    plane->StartMove();
    EXPECT_FALSE(plane->HasRisen());
    // Stops on the first frame where the distance is strictly greater than the threshold; a
    // distance equal to it still counts as on the pad.
    while (movement->TravelledFromStart() <= TransportPlaneAnimations::DISTANCE_TO_RISE)
        world.engine->RunFrames(1);
    // One more frame lets the animations see the distance past the threshold, whichever of
    // movement and animations is updated first.
    world.engine->RunFrames(1);
    EXPECT_TRUE(plane->HasRisen());
    // Landing covers the last 10 units, so with 5 left the clip stands halfway, at 0.5. The
    // distance is passed in directly, without waiting for the flight to get there.
    plane->OnRemainDistance(5.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Finish");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    // Out of landing range the clip keeps the position it had, 0.5, and is not rewound.
    plane->OnRemainDistance(12.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f) << "farther than 10 units: no landing";
    // The speed-up reaches the clip at half rate while flying, and not after landing.
    plane->OnTimeScaleChanged(3.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    plane->StopMove();
    plane->OnTimeScaleChanged(2.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

TEST(TransportAnimations, PaddleSplashesFollowTheCaptainsStrokes) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    platform::Time::SetTargetFrameRate(60);
    auto* o = platform::GameObject::Create("Boat");
    auto* body = o->AddComponent<BoatBody>();
    auto* captainObject = platform::GameObject::Create("Captain", o->transform());
    captainObject->AddComponent<platform::SkeletonAnimation>()->Load("skeletons/captain");
    body->_ferryCaptain = captainObject->AddComponent<FerryCaptain>();
    auto* fx = o->AddComponent<FerryFxSystemPaddle>();
    auto* splash = platform::GameObject::Create("Splash", o->transform())
                       ->AddComponent<platform::ParticleSystem>();
    // With no steady rate and no loop, the burst of three at time 0 is the only source of
    // particles. Any particle alive later therefore proves that the system was played.
    splash->rate = 0.0f;
    splash->loop = false;
    splash->duration = 0.1f;
    splash->bursts = {{0.0f, 3}};
    fx->_paddleAcceleratinSystems = {splash};
    engine.RunFrames(1);
    // The captain is taken from the body during this call, so the body's _ferryCaptain has to be
    // set before it.
    fx->OnInitialize();
    EXPECT_EQ(fx->_ferryCaptain, body->_ferryCaptain);
    // Only the captain is told to move; the effects get no OnMoveStarted. The splash must
    // therefore come from the captain's stroke. The 30 frames that follow last 0.5 s, which passes
    // the stroke at 0.3 s and leaves 0.2 s in which its particles must still be alive.
    body->_ferryCaptain->Move();
    engine.RunFrames(30); // the stroke at 0.3 s of the rowing loop
    EXPECT_GT(splash->AliveCount(), 0u);
    fx->OnMoveFinished();
}
