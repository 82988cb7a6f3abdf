// World sprites per frame, without GL: 300 sprites on the ground under the tilted game camera
// (a third each unmasked, visible inside and visible outside 8 masks), projected, sorted and
// clipped into one draw list; and the same call with no sprites at all. Reports microseconds
// and heap allocations per frame ("allocs_per_frame", goal 0 for both).
#include "FrameCounters.h"

#include "platform/camera.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/sprite_mask.h"
#include "platform/sprite_pass.h"
#include "platform/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui_draw_list.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

namespace {

platform::Camera* GameCamera() {
    auto* object = platform::GameObject::Create("Main Camera");
    object->transform().SetPosition({0.0f, 19.28f, -22.98f});
    object->transform().SetRotation(
        platform::Quaternion(glm::radians(platform::Vector3(40.0f, 0.0f, 0.0f))));
    auto* camera = object->AddComponent<platform::Camera>();
    camera->orthographicSize = 9.5f;
    return camera;
}

void Measure(benchmark::State& state, const platform::Camera& camera) {
    platform::UiDrawList list;
    list.Reserve(4096);
    auto frame = [&] {
        list.Clear();
        platform::BuildWorldSprites(camera, platform::Display::Screen(), list);
        benchmark::DoNotOptimize(list.indices().data());
    };
    for (int i = 0; i < 10; ++i) frame(); // warm up: atlas built, warnings logged once
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) frame();
    const bench::AllocStats after = bench::CurrentAllocStats();
    bench::SetFrameCounters(state, before, after);
    state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}

void BM_WorldSprites_300Masked(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Display::SetScreen({});
    platform::Engine engine;
    const platform::Camera* camera = GameCamera();
    for (int i = 0; i < 8; ++i) {
        auto* o = platform::GameObject::Create("Mask");
        o->transform().SetPosition({static_cast<float>(i % 4) * 3.0f - 4.5f, 0.0f,
                                    static_cast<float>(i / 4) * 6.0f - 3.0f});
        o->transform().SetRotation(
            platform::Quaternion(glm::radians(platform::Vector3(0.0f, 15.0f * i, 0.0f))));
        o->AddComponent<platform::SpriteMask>()->size = {2.0f, 2.0f};
    }
    for (int i = 0; i < 300; ++i) {
        auto* o = platform::GameObject::Create("Sprite");
        o->transform().SetPosition({static_cast<float>(i % 20) * 0.6f - 6.0f, 0.01f * (i % 3),
                                    static_cast<float>(i / 20) * 0.8f - 6.0f});
        auto* r = o->AddComponent<platform::SpriteRenderer>();
        r->sprite = "ring";
        r->size = {0.9f, 0.9f};
        r->sortingOrder = i % 2;
        r->maskInteraction = static_cast<platform::SpriteMaskInteraction>(i % 3);
    }
    Measure(state, *camera);
}
BENCHMARK(BM_WorldSprites_300Masked);

void BM_WorldSprites_None(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Display::SetScreen({});
    platform::Engine engine;
    Measure(state, *GameCamera());
}
BENCHMARK(BM_WorldSprites_None);

} // namespace
