// The UI's cost per headless frame: the game's HUD and the settings popup, a finger dragging
// across the game screen (pointer events, hit tests, drag events, forwarding into a scene with
// a raycaster and 20 tappable boxes), layout and the canvases' draw lists, without GL. Reports
// microseconds per frame and heap allocations per frame ("allocs_per_frame", goal 0).
#include "FrameCounters.h"

#include "core/Saves.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "ui/GameUi.h"
#include "ui/RaycastForwarder.h"
#include "ui/TouchDetecter3D.h"
#include "ui/UI.h"

#include "platform/ui_draw_list.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_UiFrame_Headless(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    // Measured with the draw lists filled, as when a renderer reads them.
    platform::UiDrawLists::SetDrawn(true);
    const auto dir =
        std::filesystem::temp_directory_path() / ("quavelo-ui-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir.string());
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(60);
    platform::SceneManager::Register("UiBench",
                                     [](platform::Scene& s) { Quavelo::BuildGameUi(s); });
    platform::SceneManager::LoadScene("UiBench");
    engine.RunFrame();

    auto* camera = platform::GameObject::Create("Camera");
    camera->transform().SetPosition({0.0f, 0.0f, -50.0f});
    camera->AddComponent<platform::physics::PhysicsRaycaster>();
    for (int i = 0; i < 20; ++i) {
        auto* box = platform::GameObject::Create("Box");
        box->transform().SetPosition({static_cast<float>(i % 5) * 2.0f - 4.0f,
                                      static_cast<float>(i / 5) * 2.0f - 4.0f, 0.0f});
        auto* c = box->AddComponent<platform::physics::BoxCollider>();
        c->SetLayer(RaycastForwarder::LAYER_TAPPABLE);
        box->AddComponent<TouchDetecter3D>();
    }
    // The settings popup is drawn every frame but opened and closed outside the measurement,
    // so the finger drags on the game screen itself.
    if (auto* popup =
            Modules::UI::UI::Instance()->CreateSinglePanel(Modules::UI::PanelIds::Settings))
        popup->PanelObject().SetActive(false);

    // As after the first launch: vibration off. (The haptics stand-in records every pattern it
    // plays, which a device's haptics call would not.)
    Modules::Saves::Saves::VibrationSetting().SetValue(0);

    platform::HeadlessBackend* backend = engine.headlessBackend();
    int step = 0;
    auto frame = [&] {
        // A 30-frame cycle: press, 28 moves across the screen, release.
        int phase = step % 30;
        platform::PointerEvent e;
        e.id = -1;
        e.position = {100.0f + static_cast<float>(phase) * 30.0f, 1200.0f};
        e.phase = phase == 0    ? platform::PointerPhase::Down
                  : phase == 29 ? platform::PointerPhase::Up
                                : platform::PointerPhase::Move;
        backend->InjectPointer(e);
        engine.RunFrame();
        ++step;
    };
    for (int i = 0; i < 120; ++i) frame(); // warm up: buffers reach their working size

    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) frame();
    const bench::AllocStats after = bench::CurrentAllocStats();
    bench::SetFrameCounters(state, before, after);
    std::size_t quads = 0;
    for (auto* c : platform::ui::Canvas::All()) quads += c->drawList().indices().size() / 6;
    state.counters["ui_quads"] = static_cast<double>(quads);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UiFrame_Headless);

} // namespace
