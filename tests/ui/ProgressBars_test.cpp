// GUIProgressBar and TimerProgressBar: fills from their providers, guarded against empty
// targets, and the countdown bar's visibility following the time left.
#include "boosters/ITimerTarget.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/GUIProgressBar.h"
#include "ui/TimerProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN compares false with every number, so a guard written as "target <= 0" would not stop it. The
// tables below use it on either side of the division.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(GUIProgressBar, FillIsCurrentOverTargetWithinZeroAndOne) {
    struct Case {
        float current, target, fill;
    };
    // 25 / 10 = 2.5 is cut to 1 and -3 / 10 is raised to 0. A target that is zero, negative or NaN
    // gives an empty bar, as does a NaN current value.
    const Case cases[] = {{0, 10, 0},   {5, 10, 0.5f},      {10, 10, 1}, {25, 10, 1},
                          {-3, 10, 0},  {5, 0, 0},          {5, -2, 0},  {5, NaN, 0},
                          {NaN, 10, 0}, {1, 3, 1.0f / 3.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GUIProgressBar::Fill(c.current, c.target), c.fill)
            << c.current << " / " << c.target;
    }
}

// Plays both roles, provider and target, so one component is enough. The bar is handed only its
// image and has to find this provider on its own object, which is why the tests add it before the
// bar.
struct Progress : platform::Component, IProgressTarget, IProgressTargetProvider {
    IProgressTarget* GetProgressTarget() override { return this; }
};

TEST(GUIProgressBar, StartsEmptyAndFollowsItsProviderWhileEnabled) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto* bar = platform::GameObject::Create("Bar");
    auto* fill = bar->AddComponent<platform::ui::Image>();
    auto* progress = bar->AddComponent<Progress>();
    bar->AddComponent<GUIProgressBar>(fill);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    progress->OnProgressChanged.Raise(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    bar->SetActive(false);
    // 1 of 4 would give 0.25, so a fill still at 0.75 shows that the event was not heard.
    progress->OnProgressChanged.Raise(1.0f, 4.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f) << "a disabled bar does not listen";
    bar->SetActive(true);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f) << "enabled again, it starts from 0";
    progress->OnProgressChanged.Raise(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

// The width is the full width times remain / base: 15 of 30 gives 100 out of 200. A remaining time
// above the base stops at the full 200, and unusable input gives 0, while the height stays 24
// throughout.
TEST(TimerProgressBar, FillSizeShrinksTheWidthOnly) {
    struct Case {
        float remain, base, width;
    };
    const Case cases[] = {{30, 30, 200}, {15, 30, 100}, {0, 30, 0},  {-1, 30, 0},
                          {60, 30, 200}, {5, 0, 0},     {5, NaN, 0}, {NaN, 30, 0}};
    for (const Case& c : cases) {
        const platform::Vector2 size =
            TimerProgressBar::FillSize({200.0f, 24.0f}, c.remain, c.base);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.remain << " of " << c.base;
        EXPECT_FLOAT_EQ(size.y, 24.0f);
    }
}

struct Timer : ITimerTarget {
    float BaseTime() const override { return base; }
    float GetRemainTime() const override { return remain; }
    // Stores the time before raising the event, so a listener that asks GetRemainTime gets the
    // same value as the one it was sent.
    void Tick(float left) {
        remain = left;
        OnRemainActiveTimeChanged.Raise(base, remain);
    }
    float base = 40.0f;
    float remain = 0.0f;
};

TEST(TimerProgressBar, ShownWhileTimeIsLeftHiddenOnceItIsNegative) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto* bar = platform::GameObject::Create("TimerBar");
    auto* fillObject = platform::GameObject::Create("Fill", bar->transform());
    auto* fill = fillObject->AddComponent<platform::ui::RectTransform>();
    auto* component = bar->AddComponent<TimerProgressBar>(fill, platform::Vector2{300.0f, 30.0f});
    Timer timer;
    // Initialize hides the bar when no time is left, whereas a later tick of 0 leaves its
    // visibility alone. The two paths treat zero differently.
    component->Initialize(&timer);
    EXPECT_FALSE(bar->activeSelf()) << "no time left: hidden";

    struct Step {
        float remain;
        bool visible;
        float width;
    };
    // Zero leaves the state as it is; only a negative time hides.
    const Step steps[] = {{40, true, 300},   {10, true, 75}, {0, true, 0},
                          {-0.1f, false, 0}, {0, false, 0},  {20, true, 150}};
    // The steps build on each other: 0 comes once while the bar is shown and once while it is
    // hidden, and keeps the state both times. Widths follow from the base of 40, so 10 left gives
    // 300 * 10 / 40 = 75.
    for (const Step& s : steps) {
        timer.Tick(s.remain);
        EXPECT_EQ(bar->activeSelf(), s.visible) << s.remain;
        EXPECT_FLOAT_EQ(fill->sizeDelta().x, s.width) << s.remain;
        EXPECT_FLOAT_EQ(fill->sizeDelta().y, 30.0f);
    }

    // A second timer replaces the first: the old one no longer drives the bar.
    Timer other;
    // Set before Initialize, which reads the time at once: the width is 300 * 20 / 40 = 150
    // without any tick.
    other.remain = 20.0f;
    component->Initialize(&other);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 150.0f);
    // A negative time would hide the bar if the first timer were still connected.
    timer.Tick(-5.0f);
    EXPECT_TRUE(bar->activeSelf());
    // Null is allowed: it hides the bar, even though the last timer still had 20 left.
    component->Initialize(nullptr);
    EXPECT_FALSE(bar->activeSelf());
}

} // namespace
