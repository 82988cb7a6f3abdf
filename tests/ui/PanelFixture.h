// A headless UI world for panel tests: an event system, a canvas with the screens Main,
// CrewScreen, ContinentInfo and LvlUpPopup (each recording its shows), buttons that open and go
// back, and templates for a destroyable settings popup and a destroyable panel whose hide waits
// a frame. Panel events land in one journal.
#pragma once

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "ui/BackToPreviousPanel.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"
#include "ui/IDestroyable.h"
#include "ui/OpenScreenButton.h"
#include "ui/Panel.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

using Journal = std::vector<std::string>;
// Screens and panels write to the running test's journal through this pointer, and PanelWorld adds
// the UI's change and hide events to the same list, so a test can check the order of both kinds
// together. It does not own the journal: SetUp points it at the fixture's member and TearDown
// clears it before the engine goes. A test acts on the world in between, by tapping buttons or
// calling the UI, and then reads the journal, the active screens or the template copies.
inline Journal* gJournal = nullptr;
// Shared by the copies of both templates. It outlives a single test, so SetUp sets it back to 0.
inline int gDestroyCalls = 0;

// Without a journal the note is dropped, which lets objects run their code while the engine is
// being torn down.
inline void Note(const std::string& s) {
    if (gJournal) gJournal->push_back(s);
}

// Writes "show 5" or "data 5 42" for a screen with id 5 given the value 42. The provider has to
// carry an int, since that is the type asked for. Only the internal show step is replaced; the
// rest of showing and hiding stays with GUIScreen.
class RecordingScreen : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    explicit RecordingScreen(int id) : GUIScreen(id) {}
    void SetData(const Modules::UI::IDataProvider& data) override {
        Note("data " + std::to_string(Id()) + " " + std::to_string(data.GetData<int>()));
    }

protected:
    void ShowInternal() override { Note("show " + std::to_string(Id())); }
};

// Its Destroy only counts the call and leaves the object in place, so a copy that disappears was
// removed by other code. Tests can compare the count with CopiesOf.
class DestroyOnHide : public platform::Component, public Modules::UI::IDestroyable {
public:
    void Destroy() override { ++gDestroyCalls; }
};

// A destroyable panel whose hide waits one frame before it switches the object off.
class SlowPanel : public platform::Component, public Modules::UI::IPanel {
public:
    explicit SlowPanel(int id) : _id(id) {}
    int Id() const override { return _id; }
    platform::Routine Show() override {
        Note("show " + std::to_string(_id));
        gameObject().SetActive(true);
        // There is nothing to wait for, but without this statement the body would not be a
        // coroutine and could not return a Routine this way.
        co_return;
    }
    // Hands the object to a static coroutine, so after the wait nothing is read through this
    // component. The object itself still has to exist when the next frame comes.
    platform::Routine Hide() override { return HideAfterFrame(&gameObject()); }
    platform::Component& PanelComponent() override { return *this; }

private:
    static platform::Routine HideAfterFrame(platform::GameObject* o) {
        co_await platform::NextFrame{};
        o->SetActive(false);
    }
    int _id;
};

// An id that no other panel of this fixture uses, so journal entries with it belong to the slow
// panel.
constexpr int SLOW_ID = Modules::UI::ToInt(Modules::UI::PanelIds::UnlockLocation);

inline platform::ui::RectTransform* AddRect(platform::GameObject* o) {
    auto* rt = o->AddComponent<platform::ui::RectTransform>();
    rt->SetFullStretch();
    return rt;
}

// Both anchors lie at the parent's centre, so pos is an offset from there and the size delta is
// the button's full size, 200 by 120. Two buttons on the same screen need offsets further apart
// than that to be tapped separately.
inline platform::GameObject* AddButton(platform::GameObject* parent, const char* name,
                                       platform::Vector2 pos) {
    auto* o = platform::GameObject::Create(name, parent->transform());
    auto* rt = o->AddComponent<platform::ui::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta({200.0f, 120.0f});
    o->AddComponent<platform::ui::Image>();
    o->AddComponent<platform::ui::Button>();
    return o;
}

// The lookup by name keeps a second call from registering the template again. The copy gets a real
// Panel plus the counting DestroyOnHide, so the UI meets a destroyable popup.
inline const platform::Template& SettingsTemplate() {
    if (auto* t = platform::Template::Find("PanelFixtureSettings")) return *t;
    return platform::Template::Register("PanelFixtureSettings", [](platform::GameObject& root) {
        AddRect(&root);
        root.AddComponent<platform::ui::Image>();
        root.AddComponent<Modules::UI::Panel>(Modules::UI::ToInt(Modules::UI::PanelIds::Settings));
        root.AddComponent<DestroyOnHide>();
    });
}

// Built like the settings template, but with SlowPanel in place of Panel. Its hide spans a frame,
// which gives a test time to act while the panel is still closing.
inline const platform::Template& SlowTemplate() {
    if (auto* t = platform::Template::Find("PanelFixtureSlow")) return *t;
    return platform::Template::Register("PanelFixtureSlow", [](platform::GameObject& root) {
        AddRect(&root);
        root.AddComponent<platform::ui::Image>();
        root.AddComponent<SlowPanel>(SLOW_ID);
        root.AddComponent<DestroyOnHide>();
    });
}

struct PanelWorld : ::testing::Test {
    std::unique_ptr<platform::Engine> engine;
    Journal journal;
    platform::GameObject* canvas = nullptr;
    Modules::UI::UI* ui = nullptr;

    // Needs the canvas to exist. The screen is switched off once its components are on, so it
    // starts hidden and being shown is up to the UI.
    platform::GameObject* AddScreen(const char* name, Modules::UI::PanelIds id) {
        auto* o = platform::GameObject::Create(name, canvas->transform());
        AddRect(o);
        o->AddComponent<platform::ui::Image>();
        o->AddComponent<RecordingScreen>(Modules::UI::ToInt(id));
        o->SetActive(false);
        return o;
    }

    void SetUp() override {
        using Modules::UI::PanelIds;
        platform::Log::SetQuiet(true);
        platform::ui::ScreenInfo::Reset();
        // The engine is created before the first object and after the screen info is reset, so a
        // test does not start with screen values left by an earlier one.
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        gJournal = &journal;
        gDestroyCalls = 0;

        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        AddRect(canvas);
        Modules::UI::UI::Setup setup;
        setup.initPanelId = Modules::UI::ToInt(PanelIds::Main);
        auto* main = AddScreen("Main", PanelIds::Main);
        AddButton(main, "OpenCrew", {0.0f, 0.0f})
            ->AddComponent<Modules::UI::OpenScreenButton>(Modules::UI::ToInt(PanelIds::CrewScreen));
        auto* crew = AddScreen("CrewScreen", PanelIds::CrewScreen);
        AddButton(crew, "Back", {0.0f, 300.0f})
            ->AddComponent<DefaultTemplate::BackToPreviousPanel>();
        setup.canvasPanels = {main, crew, AddScreen("ContinentInfo", PanelIds::ContinentInfo),
                              AddScreen("LvlUpPopup", PanelIds::LvlUpPopup)};
        // The UI gets templates for these two ids, not objects. Their copies are looked for among
        // the canvas's children, see CopiesOf.
        setup.templates = {{Modules::UI::ToInt(PanelIds::Settings), &SettingsTemplate()},
                           {SLOW_ID, &SlowTemplate()}};
        ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));
        // The callbacks capture the fixture, which is valid because TearDown destroys the engine
        // while the fixture still exists.
        ui->OnPanelChanged.Add(this, "journal", [this](const int& id) {
            journal.push_back("changed " + std::to_string(id));
        });
        ui->OnPanelHide.Add(this, "journal", [this](const int& id) {
            journal.push_back("hide " + std::to_string(id));
        });
        // One frame lets the start-up run with Main as the initial panel. The journal is then
        // cleared, so a test sees only what it causes itself.
        engine->RunFrame();
        journal.clear();
    }

    void TearDown() override {
        // The order matters: with the pointer cleared first, objects that go down with the engine
        // add nothing to the journal.
        gJournal = nullptr;
        engine.reset();
    }

    // Names of the fixture's canvas screens that are active, in a fixed order.
    std::vector<std::string> ActiveScreens() const {
        std::vector<std::string> out;
        for (const char* n : {"Main", "CrewScreen", "ContinentInfo", "LvlUpPopup"}) {
            auto* t = canvas->transform().Find(n);
            if (t && t->gameObject().activeSelf()) out.emplace_back(n);
        }
        return out;
    }

    // Looks at direct children of the canvas only, and matches copies by the template's name.
    // Copies already marked for destruction are left out, since they can still be in the list
    // until the removal is carried out.
    std::vector<platform::GameObject*> CopiesOf(std::string_view templateName) const {
        std::vector<platform::GameObject*> out;
        for (auto* child : canvas->transform().children())
            if (child->gameObject().name() == templateName &&
                !child->gameObject().IsDestroyRequested())
                out.push_back(&child->gameObject());
        return out;
    }
};

} // namespace uitest
