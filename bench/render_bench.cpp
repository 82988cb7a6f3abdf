// Renderer frame cost on SDL's offscreen driver: the continent backdrop, about 200 meshes (50
// of them moving), about 50 world labels and a HUD draw list, with glFinish inside the timed
// loop. Reports draw_calls, allocs_per_frame, peak_rss_mb and the MSAA samples it ran with;
// goals: <= 4 ms on llvmpipe, <= 20 draws, 0 allocations per frame, RSS < 150 MB.
#include "AllocCounter.h"

#include <benchmark/benchmark.h>

#ifdef QUAVELO_HAVE_DESKTOP
#include "platform/camera.h"
#include "platform/desktop/desktop.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/font_atlas.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/ui_draw_list.h"
#include "platform/world_label.h"
#include "transport/views/MoneyLabelView.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A HUD-like list: a top bar, three buttons with rounded backgrounds and two text runs.
void FillHud(platform::UiDrawList& list) {
    const auto quad = [&](float x, float y, float w, float h, const char* colour) {
        const platform::Color c = platform::Palette::Get(colour);
        platform::UiVertex v;
        v.r = platform::ColorByte(c.r);
        v.g = platform::ColorByte(c.g);
        v.b = platform::ColorByte(c.b);
        auto at = [&](float px, float py) {
            platform::UiVertex p = v;
            p.x = px;
            p.y = py;
            return p;
        };
        list.AddQuad(at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h));
    };
    list.Clear();
    quad(0, 1720, 1080, 200, "hud_bar");
    quad(40, 1750, 420, 120, "hud_money");
    quad(500, 1750, 300, 120, "hud_level");
    quad(920, 1750, 120, 120, "hud_gear");
    platform::FontAtlas::AppendRun(list, "12.5K", platform::FontStyle::Bold, 80.0f, {120, 1780},
                                   {0.1f, 0.1f, 0.1f, 1.0f});
    platform::FontAtlas::AppendRun(list, "Lv 7", platform::FontStyle::Bold, 80.0f, {560, 1780},
                                   {1, 1, 1, 1});
}

void BM_RenderFrame_HudScene(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Display::SetScreen({});
    platform::WindowOptions options;
    options.offscreen = true;
    options.fixedStep = true;
    options.msaaSamples = static_cast<int>(state.range(0));
    std::string error;
    auto backend = platform::desktop::CreateSdlBackend(options, error);
    if (!backend) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    platform::RenderBackend* renderer = backend.get();
    platform::EngineConfig config;
    config.headless = false;
    config.backend = std::move(backend);
    platform::Engine engine(std::move(config));

    platform::SceneManager::Register("Bench", [](platform::Scene& scene) {
        (void)platform::BuildSceneDressing(scene, "scenes/ContinentMap");
        const char* models[] = {"house", "tree", "palm", "person", "boat"};
        // Static props to bring the scene to about 200 meshes.
        for (int i = 0; i < 150; ++i) {
            auto* o = platform::GameObject::Create("prop", scene);
            o->transform().SetPosition({-5.0f + (i % 15) * 0.7f, 0.0f, -12.0f + (i / 15) * 2.6f});
            auto* r = o->AddComponent<platform::MeshRenderer>();
            r->mesh = platform::Models::Get(models[i % 5]);
            r->isStatic = true;
        }
        for (int i = 0; i < 50; ++i) {
            auto* o = platform::GameObject::Create("mover", scene);
            auto* r = o->AddComponent<platform::MeshRenderer>();
            r->mesh = platform::Models::Get(i % 2 == 0 ? "boat" : "person");
            auto* label = o->AddComponent<platform::WorldLabel>();
            label->SetText("+1.25K");
            // As big as the game's income labels.
            label->worldHeight = MoneyLabelView::TEXT_HEIGHT;
            label->offset = {0.0f, 1.5f, 0.0f};
        }
    });
    platform::SceneManager::LoadScene("Bench");
    engine.RunFrames(2);

    std::vector<platform::Transform*> movers;
    for (platform::Scene* s = platform::SceneManager::GetSceneByName("Bench"); s != nullptr;
         s = nullptr) {
        for (const auto& o : s->objects()) {
            if (o->name() == "mover") movers.push_back(&o->transform());
        }
    }
    platform::UiDrawList hud;
    hud.Reserve(128);
    FillHud(hud);
    platform::UiDrawLists::Register(&hud);

    float t = 0.0f;
    // A moving camera (a slide between passages) redraws the statics every frame; a still one
    // lays down the copy kept when it stopped.
    const bool moving = state.range(1) != 0;
    platform::Camera* camera = platform::Camera::main();
    const platform::Vector3 home =
        camera != nullptr ? camera->transform().position() : platform::Vector3(0.0f);
    const auto step = [&] {
        t += 1.0f / 60.0f;
        if (moving && camera != nullptr) {
            camera->transform().SetPosition(home + platform::Vector3(std::sin(t) * 0.5f, 0, 0));
        }
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float a = t + static_cast<float>(i) * 0.4f;
            movers[i]->SetPosition({std::sin(a) * 4.0f, 0.0f, std::cos(a * 0.7f) * 10.0f});
        }
        FillHud(hud);
        renderer->DrawFrame();
        renderer->Finish();
    };
    for (int i = 0; i < 5; ++i) step(); // buffers reach their working size
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) step();
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["draw_calls"] = renderer->LastDrawCalls();
    // What the context gave, which may be less than was asked for.
    state.counters["msaa_samples"] = renderer->MsaaSamples();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["meshes"] = static_cast<double>(platform::MeshRenderer::All().size());
    state.counters["labels"] = static_cast<double>(platform::WorldLabel::All().size());
    state.SetLabel(renderer->RendererName());
    platform::UiDrawLists::Unregister(&hud);
    engine.Shutdown();
}
// Arguments: MSAA samples (the game asks for 4; 0 shows what anti-aliasing costs on llvmpipe),
// and whether the camera moves every frame.
BENCHMARK(BM_RenderFrame_HudScene)
    ->ArgNames({"msaa", "moving"})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Args({4, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
#endif
