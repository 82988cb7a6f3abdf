// The event objects: a pass route takes its life time whatever the frame length and ends; a tap
// stops it and opens the box a second later; a cloud clears on its count, pays and ends once;
// leaving the continent at any moment of any event leaves nothing running and pays at most once.
#include "events/EventGame.h"
#include "events/GameEvent.h"
#include "events/objects/PassageEventObjectClick.h"
#include "events/objects/PassageEventObjectCloud.h"
#include "events/objects/PassageEventObjectPass.h"
#include "passages/PassageTimeScaleController.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/object.h"
#include "platform/time.h"
#include "support/ScratchFolder.h"
#include "ui/SoftBoxScreen.h"
#include "ui/TouchDetecter3D.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using eventgame::EventGame;
using Modules::UI::PanelIds;
using Modules::UI::ToInt;

// A bare engine whose frames last what the test says.
class SteppedBackend : public platform::HeadlessBackend {
public:
    // Reads the member on every call, so writing step while the engine is running changes the
    // length of the frames that follow.
    double FrameDelta(int) override { return step; }
    double step = 1.0 / 60.0;
};

// Gives each test an engine without a loaded game: the tests create the event object, build its
// record on the stack and call Initialize themselves.
class EventObjectsBare : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SteppedBackend>();
        // The raw pointer has to be taken before the move into the config, which leaves backend
        // empty. It does not own the backend and must not be used once TearDown has reset the
        // engine.
        stepped = backend.get();
        platform::EngineConfig config;
        config.dataFolder = testsupport::MakeScratchFolder();
        config.backend = std::move(backend);
        engine = std::make_unique<platform::Engine>(std::move(config));
        engine->RunFrame();
    }
    void TearDown() override { engine.reset(); }

    std::unique_ptr<platform::Engine> engine;
    SteppedBackend* stepped = nullptr;
};

using EventObjects = EventObjectsBare;

TEST_F(EventObjects, APassRouteTakesItsLifeTimeAtAnyFrameLength) {
    // A life of 4 s is about 240, 16 and 12 frames at these lengths, so the same route is checked
    // with fine steps and with very coarse ones.
    for (double dt : {1.0 / 60.0, 0.25, 1.0 / 3.0}) {
        SCOPED_TRACE(dt);
        stepped->step = dt;
        auto* object =
            platform::GameObject::Create("PassEvent")->AddComponent<PassageEventObjectPass>();
        // Without the delay the move starts in the next frame, so the time measured below is the
        // route's alone.
        object->_delayBeforeMove = 0.0f;
        // Two legs of 10 units make a route of 20. Over the life of 4 s that gives the velocity of
        // 5 expected after Initialize.
        object->OverrideRoute({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        int hides = 0;
        object->OnHide.Add(this, "t", [&hides](const PassageEventObject::Callback&) { ++hides; });
        GameEventPass event(50.0, 4.0f);
        object->Initialize(event);
        EXPECT_FLOAT_EQ(object->MoveVelocity(), 5.0f);
        engine->RunFrame(); // the move starts after its (zero) delay
        const float start = platform::Time::time();
        // The object is destroyed during this test, and a raw pointer could not show that. The Ref
        // turns false once the object is gone.
        platform::Ref<PassageEventObjectPass> ref(object);
        int frames = 0;
        // The frame limit keeps a route that never ends from hanging the test; the assertion on
        // hides then fails instead.
        while (hides == 0 && frames < 1000) {
            engine->RunFrame();
            ++frames;
        }
        ASSERT_EQ(hides, 1) << "the route ends";
        // The end can only be noticed on a frame boundary, so one frame of error is allowed: with
        // dt = 1/3 the time may lie between about 3.67 and 4.33 s. The extra 1e-3 covers float
        // rounding.
        EXPECT_NEAR(platform::Time::time() - start, 4.0f, dt + 1e-3);
        engine->RunFrames(3);
        EXPECT_FALSE(ref) << "and the object goes";
        // Checked again after the object has gone, because its removal must not raise OnHide a
        // second time.
        EXPECT_EQ(hides, 1);
    }
}

TEST_F(EventObjects, ATapStopsThePassObject) {
    auto* object =
        platform::GameObject::Create("PassEvent")->AddComponent<PassageEventObjectPass>();
    object->OverrideRoute({{0, 0, 0}, {20, 0, 0}});
    GameEventPass event(50.0, 4.0f);
    object->Initialize(event);
    // One second is meant to fall inside the move: the default start delay must be over by then,
    // and the 4 s route must not have ended.
    engine->RunFrames(60);
    ASSERT_TRUE(object->IsMoving());
    object->Tap();
    EXPECT_FALSE(object->IsMoving());
    EXPECT_TRUE(object->IsTapped());
    const platform::Vector3 at = object->transform().position();
    engine->RunFrames(30);
    // Exact equality is intended. At 5 units a second, 30 more frames of movement would have
    // shifted the object by 2.5 units.
    EXPECT_EQ(object->transform().position(), at);
}

TEST_F(EventObjects, TwoTapsClearACloudOfCountTwoAndOneDoesNot) {
    auto* cloud =
        platform::GameObject::Create("CloudEvent")->AddComponent<PassageEventObjectCloud>();
    GameEventCloud event(2, 12.0f, 40.0);
    cloud->Initialize(event);
    engine->RunFrames(2);
    cloud->OnCloudClicked();
    // ClickCount holds the taps still needed, not the taps made: it goes 2, 1, 0, and the state
    // becomes Cleared on reaching 0.
    EXPECT_EQ(cloud->ClickCount(), 1);
    EXPECT_NE(cloud->CurrentState(), PassageEventObjectCloud::State::Cleared);
    cloud->OnCloudClicked();
    EXPECT_EQ(cloud->ClickCount(), 0);
    EXPECT_EQ(cloud->CurrentState(), PassageEventObjectCloud::State::Cleared);
    cloud->OnCloudClicked();
    EXPECT_EQ(cloud->ClickCount(), 0) << "a tap after the clear does nothing";
}

TEST_F(EventObjects, TheCloudRoamsInsideItsBorders) {
    auto* cloud =
        platform::GameObject::Create("CloudEvent")->AddComponent<PassageEventObjectCloud>();
    cloud->SetView(9.5f, 9.0f / 16.0f);
    GameEventCloud event(3, 30.0f, 40.0);
    cloud->Initialize(event);
    // Calls Step directly instead of running engine frames. These first ten seconds let the cloud
    // arrive, and its position is not checked until it is Roaming.
    for (int i = 0; i < 600; ++i) cloud->Step(1.0f / 60.0f);
    ASSERT_EQ(cloud->CurrentState(), PassageEventObjectCloud::State::Roaming);
    // The borders are checked after each step of another ten seconds, so even a single step too
    // far outside fails. The x border is symmetric, while z has separate top and bottom limits.
    for (int i = 0; i < 600; ++i) {
        cloud->Step(1.0f / 60.0f);
        const platform::Vector3 p = cloud->PlanePosition();
        // One frame's move past a border at most.
        const float slack = cloud->_moveVelocity / 60.0f + 1e-3f;
        ASSERT_LE(std::abs(p.x), cloud->XBorder() + slack);
        ASSERT_LE(p.z, cloud->ZBorderTop() + slack);
        ASSERT_GE(p.z, cloud->ZBorderBottom() - slack);
    }
}

// --- in the game --------------------------------------------------------------------------

class EventObjectsInGame : public EventGame {
protected:
    bool BoxUp(PanelIds id) const { return loopgame::CurrentPanel() == ToInt(id); }
};

TEST_F(EventObjectsInGame, ClickTapsPayEachTimeAndTheLastEndsIt) {
    StartGame();
    Scheduler("continent_1")->ForceCreateEvent(PassageEventType::Click);
    auto* click = Running<PassageEventObjectClick>();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->gameObject().name(), "ClickEvent");
    ASSERT_TRUE(WaitFor([click] { return click->IsAppeared(); }));
    // Pay and count are read before the first tap, while the object is certain to be there, and
    // later serve as the expected amount and number of payments.
    const double perTap = click->CurrencyPerClick();
    const int taps = click->TargetClickCount();
    // Marks the current end of the money log, so that Payments looks only at changes made from
    // here on.
    const std::size_t from = moneyDeltas.size();
    // The first tap goes through the game camera and the touch chain, the rest straight to the
    // object: in the loop set's game most later fingers never reach the raycaster. Repeated
    // fingers on a fresh game are EventFlow.CommandLine's.
    loopgame::TapScene("PassagesManager/passage_1/Events/ClickEvent");
    engine->RunFrame();
    // Must hold before the loop, which starts at 1 and sends the remaining taps - 1. A lost first
    // tap would otherwise show up only as an object that never finishes.
    ASSERT_EQ(click->TotalClickCount(), 1);
    for (int i = 1; i < taps; ++i) {
        ASSERT_FALSE(click->IsHidden()) << "tap " << i;
        click->Tap();
        engine->RunFrame();
    }
    EXPECT_TRUE(click->IsHidden());
    EXPECT_EQ(Payments(perTap, from), taps);
    ASSERT_TRUE(WaitFor([this] { return ended.size() == 1; }, 60));
    EXPECT_FALSE(Scheduler("continent_1")->IsBusy());
}

TEST_F(EventObjectsInGame, APassTapOpensTheBoxOneSecondLater) {
    StartGame();
    Scheduler("continent_1")->ForceCreateEvent(PassageEventType::Pass);
    auto* pass = Running<PassageEventObjectPass>();
    ASSERT_NE(pass, nullptr);
    ASSERT_TRUE(WaitFor([pass] { return pass->IsMoving(); }, 60));
    pass->Tap();
    // The two waits bracket the one-second delay: the box must still be closed at 0.9 s and open
    // at 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(BoxUp(PanelIds::SoftBox));
    Seconds(0.2f);
    EXPECT_TRUE(BoxUp(PanelIds::SoftBox));
    // Opening the box does not end the event; the end comes only after the claim below.
    EXPECT_TRUE(ended.empty());
    const double before = Money();
    const double claim = PlainClaim(PanelIds::SoftBox);
    const std::size_t from = moneyDeltas.size();
    testsupport::TapNode("Canvas/SoftBox/Window/Claim");
    ASSERT_TRUE(WaitFor([this] { return ended.size() == 1; }, 120));
    EXPECT_GT(Money(), before);
    EXPECT_EQ(Payments(claim, from), 1);
}

TEST_F(EventObjectsInGame, ACloudClearedPaysAndEndsOnce) {
    StartGame();
    Scheduler("continent_1")->ForceCreateEvent(PassageEventType::Cloud);
    auto* cloud = Running<PassageEventObjectCloud>();
    ASSERT_NE(cloud, nullptr);
    auto* record = dynamic_cast<GameEventCloud*>(RunningController()->RunningEvent());
    ASSERT_NE(record, nullptr);
    record->_clickCount = 2;
    // The passage's time scale notes the rain (taps stay ungated).
    auto* timeScale = dynamic_cast<PassageTimeScaleController*>(
        PassagesManager::CurrentActivePassage()->TimeScaleProvider());
    ASSERT_NE(timeScale, nullptr);
    EXPECT_TRUE(timeScale->IsTapDisable());
    int boxes = 0;
    // Counts each change to the cloud box, since a box opened twice would look the same to BoxUp.
    // The handler captures a local by reference, so it is removed before the test returns.
    Modules::UI::UI::Instance()->OnPanelChanged.Add(this, "boxes", [&boxes](const int& id) {
        if (id == ToInt(PanelIds::CloudBox)) ++boxes;
    });
    // One tap more than the count of 2 set on the record; the extra tap must lead neither to a
    // second box nor to a second payment.
    for (int i = 0; i < 3; ++i) cloud->OnCloudClicked();
    Seconds(1.5f);
    ASSERT_TRUE(BoxUp(PanelIds::CloudBox));
    // Held open past the life time.
    Seconds(15.0f);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(ended.empty());
    const double claim = PlainClaim(PanelIds::CloudBox);
    const std::size_t from = moneyDeltas.size();
    testsupport::TapNode("Canvas/CloudBox/Window/Claim");
    engine->RunFrames(30);
    // Taps again only if the button is still up after the first tap. Even then the payment count
    // below must be 1.
    if (loopgame::Shown("Canvas/CloudBox/Window/Claim"))
        testsupport::TapNode("Canvas/CloudBox/Window/Claim");
    // A long wait after the claim gives any leftover timer the chance to open another box or end
    // the event again before the counts are read.
    Seconds(15.0f);
    Modules::UI::UI::Instance()->OnPanelChanged.Remove(this, "boxes");
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FALSE(timeScale->IsTapDisable());
    EXPECT_GT(claim, 0.0);
    EXPECT_EQ(Payments(claim, from), 1);
}

// Leaving for the world map while the object is up, during its popup delay, and with its box
// open; then claiming: nothing runs on, one payment at most, and events come again on return.
TEST_F(EventObjectsInGame, LeavingMidEventLeavesNothingRunning) {
    enum class Moment { OnScreen, PopupDelay, BoxOpen };
    struct Case {
        PassageEventType type;
        Moment moment;
    };
    // Click appears only with OnScreen because it pays on its taps and has no box to wait for. The
    // seven cases share one game, so anything a case leaves running can disturb the next.
    const Case cases[] = {
        {PassageEventType::Click, Moment::OnScreen},  {PassageEventType::Pass, Moment::OnScreen},
        {PassageEventType::Pass, Moment::PopupDelay}, {PassageEventType::Pass, Moment::BoxOpen},
        {PassageEventType::Cloud, Moment::OnScreen},  {PassageEventType::Cloud, Moment::PopupDelay},
        {PassageEventType::Cloud, Moment::BoxOpen},
    };
    StartGame(/*secondContinent=*/true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << platform::EnumName(c.type) << " moment " << static_cast<int>(c.moment));
        // The logs grow across the cases, so counts are relative. Each case adds two starts, its
        // own event and the Click after the return: the first begins at 0, the seventh at 12.
        const std::size_t startedBefore = started.size();
        ContinentEventsController* scheduler = Scheduler("continent_1");
        scheduler->ForceCreateEvent(c.type);
        ASSERT_EQ(started.size(), startedBefore + 1);
        engine->RunFrames(30);
        if (c.moment != Moment::OnScreen) {
            // Running gives null for an event of another type, so the object itself selects the
            // branch.
            if (auto* pass = Running<PassageEventObjectPass>()) {
                ASSERT_TRUE(WaitFor([pass] { return pass->IsMoving(); }, 60));
                pass->Tap();
            } else if (auto* cloud = Running<PassageEventObjectCloud>()) {
                for (int i = 0; i < 3; ++i) cloud->OnCloudClicked();
            }
            // Half a second stops inside the popup delay, and 1.3 s goes past it, so the box is
            // open when the player leaves.
            Seconds(c.moment == Moment::PopupDelay ? 0.5f : 1.3f);
        }
        const int box = c.type == PassageEventType::Cloud ? ToInt(PanelIds::CloudBox)
                                                          : ToInt(PanelIds::SoftBox);
        // Compares two truths: the box must be up for BoxOpen and must not be up for the other
        // moments. Click falls to SoftBox above, which is then expected to be closed.
        EXPECT_EQ(loopgame::CurrentPanel() == box, c.moment == Moment::BoxOpen)
            << "panel " << loopgame::CurrentPanel();
        WorldMap();
        Seconds(2.0f);
        // Holds for BoxOpen too: leaving ends the event even though its reward has not been
        // claimed yet.
        EXPECT_EQ(ended.size(), started.size()) << "every start has its end";
        if (c.moment == Moment::BoxOpen) {
            const std::string claim = c.type == PassageEventType::Cloud
                                          ? "Canvas/CloudBox/Window/Claim"
                                          : "Canvas/SoftBox/Window/Claim";
            const double amount = PlainClaim(box == ToInt(PanelIds::CloudBox) ? PanelIds::CloudBox
                                                                              : PanelIds::SoftBox);
            const std::size_t from = moneyDeltas.size();
            for (int i = 0; i < 2; ++i) {
                if (loopgame::Shown(claim)) testsupport::TapNode(claim);
                engine->RunFrames(30);
            }
            // Zero payments are accepted as well, because the claim button may no longer be shown
            // after leaving.
            EXPECT_LE(Payments(amount, from), 1) << "one payment at most";
        }
        // A claim made after the event has ended must not report a second end.
        EXPECT_EQ(ended.size(), started.size());
        Enter("continent_1");
        EXPECT_FALSE(scheduler->IsBusy());
        scheduler->ForceCreateEvent(PassageEventType::Click);
        ASSERT_EQ(started.size(), startedBefore + 2) << "the scheduler schedules again";
        auto* click = Running<PassageEventObjectClick>();
        ASSERT_NE(click, nullptr);
        ASSERT_TRUE(WaitFor([click] { return click->IsAppeared(); }));
        const int taps = click->TargetClickCount();
        for (int i = 0; i < taps; ++i) click->Tap();
        // Waits for this Click to end, so the next case finds the scheduler free and its forced
        // event starts at once.
        ASSERT_TRUE(WaitFor([this] { return ended.size() == started.size(); }, 120));
    }
}

} // namespace
