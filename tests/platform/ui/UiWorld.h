// A bare headless UI world for toolkit tests: an engine, an event system and one canvas, with
// helpers to add rectangles and a component that records every pointer event it gets.
#pragma once

#include "platform/ui_draw_list.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace toolkittest {

using Journal = std::vector<std::string>;

// Implements all the pointer and drag handlers, so no event the tests look for can go unnoticed.
// Every handler adds one line to a journal that several recorders may share, which gives a single
// order across objects.
class PointerRecorder : public platform::Component,
                        public platform::ui::IPointerDownHandler,
                        public platform::ui::IPointerUpHandler,
                        public platform::ui::IPointerClickHandler,
                        public platform::ui::IBeginDragHandler,
                        public platform::ui::IDragHandler,
                        public platform::ui::IEndDragHandler {
public:
    // The journal is borrowed and has to outlive the component.
    PointerRecorder(Journal* j, std::string tag) : _j(j), _tag(std::move(tag)) {}
    void OnPointerDown(platform::ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(platform::ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(platform::ui::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(platform::ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(platform::ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(platform::ui::PointerEventData&) override { Note("end"); }

private:
    // Writes the tag, a space and the event, as in "pad down". The tests compare these strings
    // exactly, so a change here breaks their expected journals.
    void Note(const char* what) { _j->push_back(_tag + " " + what); }
    Journal* _j;
    std::string _tag;
};

struct UiWorld : ::testing::Test {
    std::unique_ptr<platform::Engine> engine;
    // Not owned by the fixture, and not to be used once the engine is gone.
    platform::GameObject* canvas = nullptr;
    Journal journal;

    // The order matters: screen size and drawing are set first, then the engine is made, and only
    // then the objects. The test framework makes a new fixture for each test, so the journal
    // starts empty.
    void SetUp() override {
        platform::Log::SetQuiet(true);
        // Layout tests change this static size, and without the reset it would leak into the next
        // test.
        platform::ui::ScreenInfo::Reset();
        // These tests read the canvases' draw lists, as a renderer would.
        platform::UiDrawLists::SetDrawn(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        // Stretched over the screen, so a node at position (0, 0) is centred at (540, 960) on the
        // 1080 by 1920 screen the tests count on.
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    }
    // Drops the engine while the journal still exists. Left to the destructor, the journal would
    // go first, as members are destroyed in reverse order, and the recorders would hold a dangling
    // pointer.
    void TearDown() override { engine.reset(); }

    // A child rectangle anchored at the parent's centre, in canvas units.
    platform::GameObject* AddNode(platform::GameObject* parent, const char* name,
                                  platform::Vector2 position, platform::Vector2 size,
                                  bool image = true) {
        auto* o = platform::GameObject::Create(name, parent->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        // The image makes the node visible and gives the pointer something to hit. Pass false for
        // a plain container, such as a node that only carries a group or a layout.
        if (image) o->AddComponent<platform::ui::Image>();
        return o;
    }
};

} // namespace toolkittest
