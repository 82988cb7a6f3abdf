// The settings switches, the FPS switch and the vibration switch of the settings popup, driven
// by taps through the event system.
#include "core/Saves.h"
#include "platform/ui/text.h"
#include "support/UiDriver.h"
#include "ui/FPSCounter.h"
#include "ui/GameWorld.h"
#include "ui/SettingSwitch.h"
#include "ui/SettingsPanel.h"

using Modules::Saves::Saves;
using SettingSwitchInput = uitest::GameWorld;

namespace {
// Adds a 300 by 100 button to the canvas that the world fixture has already built. The Image gives
// taps an area to hit. The name has to be unique under the canvas, because tests find the button
// again by its path.
platform::GameObject* AddTapButton(const char* name, float y) {
    auto* canvas = testsupport::Node("Canvas");
    auto* o = platform::GameObject::Create(name, canvas->transform());
    auto* rt = o->AddComponent<platform::ui::RectTransform>();
    rt->SetAnchoredPosition({0.0f, y});
    rt->SetSizeDelta({300.0f, 100.0f});
    o->AddComponent<platform::ui::Image>();
    o->AddComponent<platform::ui::Button>();
    return o;
}
} // namespace

TEST_F(SettingSwitchInput, SwitchesReadOnOffAndFlipTheirPreference) {
    struct Case {
        const char* name;
        bool sound;
        int start;
        std::vector<std::pair<std::string, int>> afterTaps; // label, stored value
    };
    // Only 1 reads as ON, but a tap turns any non-zero value into 0. A stored 5 therefore reads
    // OFF, still reads OFF after the first tap, which stores 0, and turns ON with the second.
    const Case cases[] = {
        {"sound from on", true, 1, {{"OFF", 0}, {"ON", 1}}},
        {"sound from a stray value", true, 5, {{"OFF", 0}, {"ON", 1}}},
        {"vibration from off", false, 0, {{"ON", 1}, {"OFF", 0}}},
    };
    float y = 400.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& pref = c.sound ? Saves::SoundSetting() : Saves::VibrationSetting();
        // Set before the switch is added, so its first label already has to show the stored value.
        pref.SetValue(c.start);
        auto* o = AddTapButton(c.name, y);
        // Buttons of earlier cases stay on the canvas. They are 100 high, so steps of 150 keep a
        // tap from landing on the wrong one.
        y -= 150.0f;
        auto* label = o->AddComponent<platform::ui::Text>();
        // The text must not catch the tap meant for the button on the same object.
        label->raycastTarget = false;
        if (c.sound)
            o->AddComponent<SoundButton>(label);
        else
            o->AddComponent<DefaultTemplate::VibroButton>(label);
        engine->RunFrame();
        EXPECT_EQ(label->text(), c.start == 1 ? "ON" : "OFF");
        for (const auto& [text, stored] : c.afterTaps) {
            testsupport::TapNode(std::string("Canvas/") + c.name);
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(pref.Value(), stored);
        }
        // The switches used up their taps: none was counted by the world behind them.
        EXPECT_EQ(taps, 0);
    }
}

TEST_F(SettingSwitchInput, VibroSettingsSwitchCyclesAndFollowsTouchLayers) {
    Saves::IsDefaultTouchLayers().SetValue(1);
    Saves::VibrationSetting().SetValue(1);
    auto* o = AddTapButton("Vibro", 0.0f);
    auto* on = platform::GameObject::Create("On", o->transform());
    auto* off = platform::GameObject::Create("Off", o->transform());
    o->AddComponent<VibroButtonSettings>(on, off);
    // Checked without running a frame: the two objects must match the setting as soon as the
    // component is added.
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    testsupport::TapNode("Canvas/Vibro");
    EXPECT_EQ(Saves::VibrationSetting().Value(), 0);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    testsupport::TapNode("Canvas/Vibro");
    EXPECT_EQ(Saves::VibrationSetting().Value(), 1);
    // A change from elsewhere shows too.
    Saves::VibrationSetting().SetValue(0);
    EXPECT_TRUE(off->activeSelf());
    // Zero hides the whole switch, while 1 and 2 show it. It has to keep listening while its
    // object is inactive, or the change to 2 could not bring it back.
    Saves::IsDefaultTouchLayers().SetValue(0);
    EXPECT_FALSE(o->activeSelf());
    Saves::IsDefaultTouchLayers().SetValue(2);
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(SettingSwitchInput, ShowFPSButtonTogglesTheCounter) {
    Saves::ShowFPS().SetValue(0);
    auto* counterObject = platform::GameObject::Create("Counter");
    auto* counterText = counterObject->AddComponent<platform::ui::Text>();
    counterObject->AddComponent<FPSCounter>(counterText, 10);
    // The controller sits on another object than the counter it switches, so it stays active and
    // can hear the toggle while the counter is hidden.
    platform::GameObject::Create("FPS")->AddComponent<FPSCounterController>(counterObject);
    EXPECT_FALSE(counterObject->activeSelf());
    auto* o = AddTapButton("ShowFPS", 0.0f);
    auto* label = o->AddComponent<platform::ui::Text>();
    o->AddComponent<ShowFPSButton>(label);
    std::vector<bool> announced;
    // The event is static and the handler writes to a local vector, so it has to be removed before
    // the test ends.
    ShowFPSButton::OnShowFPS.Add(this, "seen", [&](const bool& on) { announced.push_back(on); });
    engine->RunFrame();
    EXPECT_EQ(label->text(), "Show FPS:Off");
    testsupport::TapNode("Canvas/ShowFPS");
    EXPECT_EQ(label->text(), "Show FPS:On");
    EXPECT_TRUE(counterObject->activeSelf());
    testsupport::AdvanceFrames(12);
    EXPECT_EQ(counterText->text(), "60");
    testsupport::TapNode("Canvas/ShowFPS");
    EXPECT_FALSE(counterObject->activeSelf());
    // One announcement for each tap, carrying the new state. The initial Off was not announced.
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    ShowFPSButton::OnShowFPS.Remove(this, "seen");
}

TEST_F(SettingSwitchInput, PrivacyButtonOpensOnlyAGivenUrl) {
    platform::LogCapture log;
    auto* panelObject = platform::GameObject::Create("Settings");
    auto* panel = panelObject->AddComponent<Quavelo::SettingsPanel>();
    // With no address set, the call logs a message and opens nothing.
    panel->OpenPrivacyPolicy();
    EXPECT_TRUE(log.Contains("privacy policy URL is empty"));
    EXPECT_TRUE(platform::Application::OpenedURLs().empty());
    // The address is read at the time of the call, so setting it on the existing panel is enough.
    // The list then holds one entry, as the first call added none.
    panel->_androidPrivacyPolicyUrl = "https://example.org/privacy";
    panel->OpenPrivacyPolicy();
    EXPECT_EQ(platform::Application::OpenedURLs(),
              std::vector<std::string>{"https://example.org/privacy"});
}
