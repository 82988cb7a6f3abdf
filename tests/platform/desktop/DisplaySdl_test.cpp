// SDL event translation on the offscreen driver: synthetic SDL events are pushed through SDL's
// own queue, polled and translated as the backend does. Presses in the letterbox bars are
// ignored; focus loss lifts every pressed pointer before the focus event.
#include "platform/desktop/display_sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using platform::BackendEvent;
using platform::PointerPhase;

// Feeds hand-made mouse, finger and focus events through SDL's queue and checks the backend events
// SdlDisplay makes of them. Mouse, Finger and Focus each fill an SDL_Event and hand it to Push;
// Poll then drains the queue through Translate and returns the outcome in order. The display
// remembers which pointers are pressed from one Poll to the next, so the order of the pushes
// matters. Positions are given in pixels of a 900 by 900 window for mouse and fingers alike.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during SDL_Init, so the variable must be set before that.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Square: bars left and right of the 9:16 device screen.
        window = SDL_CreateWindow("test", 0, 0, 900, 900, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        display = std::make_unique<platform::desktop::SdlDisplay>(window);
        display->SetDevice({});
        // Creating the window can queue events of its own; they are dropped so that the exact
        // event counts in the tests hold.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The display was built on this window, so it goes first. The window may still be null
        // here, since TearDown also runs after a failed ASSERT in SetUp.
        display.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so a
        // dropped event fails here and not later as a wrong count.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button are different layouts, and the position must go
        // into the one that belongs to the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL reports touches as fractions of the window, so pixels are divided by its size: 450
        // becomes 0.5.
        e.tfinger.x = x / 900.0f;
        e.tfinger.y = y / 900.0f;
        Push(e);
    }
    void Focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
    }
    std::vector<BackendEvent> Poll() {
        platform::BackendEventQueue queue;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) display->Translate(e, queue);
        return {queue.begin(), queue.end()};
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<platform::desktop::SdlDisplay> display;
};

TEST_F(SdlEvents, PressesInTheBarsAreIgnored) {
    // The device screen spans window x 196.875 .. 703.125.
    struct Case {
        int x, y;
        bool pressed;
    };
    // The screen is 900 * 9 / 16 = 506.25 wide, which leaves (900 - 506.25) / 2 = 196.875 on each
    // side. So 190 and 710 fall just inside the bars, while 200 is on the screen.
    const Case cases[] = {{50, 450, false}, {190, 100, false}, {710, 450, false},
                          {890, 10, false}, {200, 450, true},  {450, 450, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        Mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        Finger(SDL_FINGERDOWN, 7, static_cast<float>(c.x), static_cast<float>(c.y));
        Finger(SDL_FINGERUP, 7, static_cast<float>(c.x), static_cast<float>(c.y));
        const auto events = Poll();
        // Four events are mouse down and up, then finger down and up, in the order pushed. In a
        // bar the releases vanish too, as no press came before them.
        ASSERT_EQ(events.size(), c.pressed ? 4u : 0u);
        if (!c.pressed) continue;
        EXPECT_EQ(events[0].pointer.id, -1) << "the mouse is pointer -1";
        EXPECT_EQ(events[0].pointer.phase, PointerPhase::Down);
        EXPECT_EQ(events[1].pointer.phase, PointerPhase::Up);
        EXPECT_GE(events[2].pointer.id, 0) << "a finger has its own id";
        EXPECT_EQ(events[2].pointer.phase, PointerPhase::Down);
        EXPECT_EQ(events[3].pointer.phase, PointerPhase::Up);
    }
}

TEST_F(SdlEvents, WindowCentreIsTheDeviceCentreWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 450, 450);
    Mouse(SDL_MOUSEMOTION, 450, 0);
    Mouse(SDL_MOUSEMOTION, 5, 450); // into the bar: clamped onto the screen's edge
    Mouse(SDL_MOUSEBUTTONUP, 5, 450);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 4u);
    // One window pixel covers 1920 / 900, about 2.13 device pixels, so the tolerance allows
    // roughly one pixel of rounding.
    EXPECT_NEAR(events[0].pointer.position.x, 540.0f, 2.5f);
    EXPECT_NEAR(events[0].pointer.position.y, 960.0f, 2.5f);
    EXPECT_GT(events[1].pointer.position.y, 1915.0f) << "the window's top is the device's top";
    EXPECT_NEAR(events[2].pointer.position.x, 0.0f, 0.5f);
    // The release happens in the bar but is still delivered, because the press began on the
    // screen; dropping it would leave the pointer held down.
    EXPECT_EQ(events[3].pointer.phase, PointerPhase::Up);
}

TEST_F(SdlEvents, FocusLossLiftsEveryPressedPointerFirst) {
    Mouse(SDL_MOUSEBUTTONDOWN, 450, 450);
    Mouse(SDL_MOUSEMOTION, 460, 500);
    Finger(SDL_FINGERDOWN, 3, 300.0f, 300.0f);
    Finger(SDL_FINGERDOWN, 9, 600.0f, 700.0f);
    // Finger 9 is up before the focus goes, so just the mouse and finger 3 are left to lift: two
    // releases plus the focus event make three.
    Finger(SDL_FINGERUP, 9, 600.0f, 700.0f);
    (void)Poll();
    Focus(false);
    auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].pointer.id, -1);
    EXPECT_EQ(events[0].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(events[1].kind, BackendEvent::Kind::Pointer);
    EXPECT_EQ(events[1].pointer.phase, PointerPhase::Up) << "the finger still down";
    EXPECT_EQ(events[2].kind, BackendEvent::Kind::Focus);
    EXPECT_FALSE(events[2].focused);
    // Nothing stays pressed: the release that follows is not a second pointer-up.
    Mouse(SDL_MOUSEBUTTONUP, 460, 500);
    Finger(SDL_FINGERUP, 3, 300.0f, 300.0f);
    Focus(true);
    events = Poll();
    // Both late releases yield nothing, so the regained focus is the one event left.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, BackendEvent::Kind::Focus);
    EXPECT_TRUE(events[0].focused);
}

} // namespace
