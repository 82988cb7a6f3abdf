// Tap-to-speed-up in the running game: fingers on the free sea of the game screen, through the
// real layouts, event system and passage scene. Twelve taps top the factor at 1 and put every
// ferry at its maximum time scale; the factor slides back and is exactly 0 in the first frame
// after the slide time.
#include "passages/PassageTimeScaleController.h"
#include "passages/PassagesManager.h"
#include "support/LoopGame.h"
#include "support/UiDriver.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportComponent.h"
#include "transport/TransportMovementControllerBase.h"

#include <gtest/gtest.h>

namespace {

using PassageTimeScaleGame = loopgame::LoopGameTest;

// Open water between the piers, below the top bar and above the upgrade buttons (device px).
constexpr float SEA_X = 540.0f;
constexpr float SEA_Y = 1000.0f;

TEST_F(PassageTimeScaleGame, TwelveTapsTopTheFactorAndItSlidesBackToExactlyZero) {
    Start();
    // The map wakes its bought passages over its first frames; the last one woken is current.
    engine->RunFrames(30);
    ActivePassageComponent* passage = PassagesManager::CurrentActivePassage();
    ASSERT_NE(passage, nullptr);
    auto* scale = passage->gameObject().GetComponent<PassageTimeScaleController>();
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(scale->CurrentTimeScaleFactor(), 0.0f);
    ASSERT_FALSE(passage->Transports().empty());

    // A tap lands on the finger's release; the factor it sets holds for the rest of that frame.
    for (int tap = 0; tap < 12; ++tap) {
        if (tap > 0) engine->RunFrame();
        testsupport::PointerDown(SEA_X, SEA_Y);
        engine->RunFrame();
        testsupport::PointerUp(SEA_X, SEA_Y);
    }
    EXPECT_EQ(scale->CurrentTimeScaleFactor(), 1.0f);
    for (TransportComponent* vehicle : passage->Transports()) {
        auto* movement = dynamic_cast<TransportMovementControllerBase*>(vehicle->Movement());
        ASSERT_NE(movement, nullptr);
        EXPECT_FLOAT_EQ(movement->TimeScaleWithoutPause(), movement->MaxAvailableTimeScale())
            << vehicle->gameObject().name();
        EXPECT_GT(movement->MaxAvailableTimeScale(), 1.0f);
    }

    // The slide back: halfway after half its time, nothing left the first frame after it.
    const int slideFrames = static_cast<int>(scale->_reduceToDefaultFactorTime * 60.0f + 0.5f);
    engine->RunFrames(slideFrames / 2);
    EXPECT_NEAR(scale->CurrentTimeScaleFactor(), 0.5f, 0.02f);
    engine->RunFrames(slideFrames - slideFrames / 2);
    EXPECT_GT(scale->CurrentTimeScaleFactor(), 0.0f) << "still sliding at the slide time";
    engine->RunFrame();
    EXPECT_EQ(scale->CurrentTimeScaleFactor(), 0.0f);
    for (TransportComponent* vehicle : passage->Transports()) {
        auto* movement = dynamic_cast<TransportMovementControllerBase*>(vehicle->Movement());
        EXPECT_FLOAT_EQ(movement->TimeScaleWithoutPause(), 1.0f) << vehicle->gameObject().name();
    }
}

} // namespace
