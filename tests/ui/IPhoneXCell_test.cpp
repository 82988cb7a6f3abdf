// Notch insets: the top-bar cell and the safe-area panel stay put however often they are enabled.
#include "platform/ui/screen_info.h"
#include "support/UiDriver.h"
#include "ui/AdaptivePanel.h"
#include "ui/GameWorld.h"
#include "ui/IPhoneXCell.h"

using IPhoneXCellInput = uitest::GameWorld;

// Checks how two layout components respond to a screen notch, by setting safe-area insets and
// reading back the resulting rectangles. The first test toggles a cell repeatedly: with an 80
// inset its height goes from 220 to 300 and its button from 30 to -50, and a second enable must
// not add another 80. The fixture's SetUp resets the screen info, so insets don't carry over
// between tests.
TEST_F(IPhoneXCellInput, RepeatedEnablesApplyTheInsetOnce) {
    platform::ui::ScreenInfo::SetSafeAreaInsets(80.0f, 0.0f);
    auto* canvas = testsupport::Node("Canvas");
    auto* cell = platform::GameObject::Create("TopCell", canvas->transform());
    auto* rt = cell->AddComponent<platform::ui::RectTransform>();
    rt->SetSizeDelta({1080.0f, 220.0f});
    auto* button = platform::GameObject::Create("Button", cell->transform());
    auto* brt = button->AddComponent<platform::ui::RectTransform>();
    brt->SetAnchoredPosition({0.0f, 30.0f});
    // Deactivated before the component is added, so its first enable happens inside the loop.
    cell->SetActive(false);
    cell->AddComponent<IPhoneXCell>(brt);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        cell->SetActive(true);
        EXPECT_FLOAT_EQ(rt->sizeDelta().y, 300.0f);
        EXPECT_EQ(brt->anchoredPosition(), platform::Vector2(0.0f, -50.0f));
        cell->SetActive(false);
    }
}

TEST_F(IPhoneXCellInput, AdaptivePanelAnchorsToTheSafeArea) {
    platform::ui::ScreenInfo::SetSafeAreaInsets(96.0f, 48.0f);
    auto* canvas = testsupport::Node("Canvas");
    auto* panel = platform::GameObject::Create("Safe", canvas->transform());
    auto* rt = panel->AddComponent<platform::ui::RectTransform>();
    rt->SetFullStretch();
    panel->AddComponent<AdaptivePanel>();
    // Read with no frame in between, so the panel must adapt as soon as it is added. The top inset
    // of 96 leaves an upper edge at 1824.
    platform::Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.yMin(), 48.0f, 1e-3f);
    EXPECT_NEAR(r.yMax(), 1920.0f - 96.0f, 1e-3f);
    EXPECT_NEAR(r.width, 1080.0f, 1e-3f);
}
