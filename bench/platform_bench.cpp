// Engine frame costs: an empty headless frame, a frame with 1,000 Update components and 1,000
// routines waiting NextFrame, and an Event raise to 8 listeners. Each reports heap allocations
// per iteration ("allocs"), which must stay 0 in a steady frame.
#include "AllocCounter.h"

#include "platform/animator.h"
#include "platform/bezier_path.h"
#include "platform/component.h"
#include "platform/content_json.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/routine.h"
#include "platform/skeleton_animation.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

struct Ticker : platform::Component {
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

// Never returns: each pass suspends until the next frame and then adds one, so starting the
// routine counts nothing yet. The counter belongs to the caller and must outlive the last frame
// run.
platform::Routine EveryFrame(std::uint64_t* counter) {
    while (true) {
        co_await platform::NextFrame();
        ++*counter;
    }
}

// The closing snapshot is taken first, so storing the counter does not count itself.
// kAvgIterations divides by the iterations: 5 allocations over 1,000 frames show as 0.005.
void ReportAllocs(benchmark::State& state, bench::AllocStats before) {
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(after.count - before.count),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_EmptySceneFrame(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(60);
    platform::GameObject::Create("root");
    engine.RunFrames(10); // warm up: queues reach their steady size
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) engine.RunFrame();
    ReportAllocs(state, before);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandUpdatesAndRoutines(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(60);
    std::uint64_t resumed = 0;
    // One component and one routine per object, so a measured frame makes 1,000 Update calls and
    // 1,000 resumes.
    for (int i = 0; i < 1000; ++i) {
        platform::GameObject* o = platform::GameObject::Create("ticker");
        auto* ticker = o->AddComponent<Ticker>();
        ticker->StartRoutine(EveryFrame(&resumed));
    }
    // Lets the routines get going before the first snapshot; startup allocations would otherwise
    // be averaged into the result.
    engine.RunFrames(10);
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) engine.RunFrame();
    ReportAllocs(state, before);
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_ThousandUpdatesAndRoutines)->Unit(benchmark::kMicrosecond);

struct Listener {
    int sum = 0;
    void OnValue(const int& v) { sum += v; }
};

void BM_EventRaiseToEightListeners(benchmark::State& state) {
    // Static, so it outlives the call, and the library may call this function several times with
    // different iteration counts. The Remove loop at the end is therefore required: a listener
    // left behind would point into a stack frame that is gone.
    static platform::Event<int> event;
    Listener listeners[8];
    for (auto& l : listeners) event.Add(&l, &Listener::OnValue);
    const bench::AllocStats before = bench::CurrentAllocStats();
    int v = 0;
    for (auto _ : state) event.Raise(++v);
    ReportAllocs(state, before);
    benchmark::DoNotOptimize(listeners[0].sum);
    for (auto& l : listeners) event.Remove(&l, &Listener::OnValue);
}
BENCHMARK(BM_EventRaiseToEightListeners);

} // namespace

// Engine pieces of the vehicles' paths and looks.
namespace {

// Lays out joined cubic segments: one start point, then three more per segment, so 64 segments
// give 64 * 3 + 1 = 193 points. x grows by 1 per point, from (0, 0, 3) to x = 192.
std::vector<platform::Vector3> Wiggle(int segments) {
    std::vector<platform::Vector3> points;
    for (int i = 0; i <= segments * 3; ++i) {
        const float t = static_cast<float>(i);
        points.push_back({t, std::sin(t * 0.7f) * 2.0f, std::cos(t * 0.3f) * 3.0f});
    }
    return points;
}

void BM_BezierPointAtDistance(benchmark::State& state) {
    platform::BezierPath path;
    (void)path.Build(Wiggle(64), false);
    const float L = path.Length();
    float d = 0.0f;
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        d += 0.37f;
        // One subtraction is enough, because the curve runs from x = 0 to x = 192 and is far
        // longer than a 0.37 step. Keeping d small also preserves float precision over many
        // iterations.
        if (d > L) d -= L;
        benchmark::DoNotOptimize(path.PointAtDistance(d, platform::EndRule::Loop));
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_BezierPointAtDistance);

void BM_BezierBuild(benchmark::State& state) {
    const auto points = Wiggle(64);
    platform::BezierPath path;
    for (auto _ : state) {
        (void)path.Build(points, false);
        benchmark::DoNotOptimize(path.Length());
    }
}
BENCHMARK(BM_BezierBuild)->Unit(benchmark::kMicrosecond);

// Idle loops every second, has a Tick event halfway and moves up by 1 and back. Fly is reached
// only through the Start trigger, which the benchmark never sets, so the animators stay in Idle.
const char* ANIMATOR = R"({"defaultState": "Idle", "triggers": ["Start"],
  "states": [{"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "name": "Tick"}],
              "keys": [{"property": "position", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]]}]},
             {"name": "Fly", "length": 1, "loop": true}],
  "transitions": [{"from": "Idle", "to": "Fly", "trigger": "Start"}]})";

// Steps the animators directly and runs no engine frame, so the timing holds animator work alone.
// A loop is 60 steps of 1/60 s, so 200 animators raise about 200 Tick events per 60 iterations.
void BM_AnimatorTick(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto controller = std::make_shared<platform::AnimatorController>();
    platform::ReadContent(platform::ContentReader(nlohmann::json::parse(ANIMATOR), "bench"),
                          *controller);
    std::vector<platform::Animator*> animators;
    int ticks = 0;
    for (int i = 0; i < 200; ++i) {
        auto* a = platform::GameObject::Create("a")->AddComponent<platform::Animator>();
        a->SetController(controller);
        a->AddEventHandler("Tick", &ticks, [&ticks] { ++ticks; });
        animators.push_back(a);
    }
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state)
        for (auto* a : animators) a->Step(1.0f / 60.0f);
    ReportAllocs(state, before);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_AnimatorTick)->Unit(benchmark::kMicrosecond);

const char* SKELETON =
    R"({"animations": [{"name": "row", "duration": 0.8, "events": [{"time": 0.3, "name": "paddle"}]},
                                          {"name": "idle", "duration": 2}]})";

// Two looping tracks play on each skeleton, so a step advances both. The row loop lasts 0.8 s, or
// 48 steps of 1/60 s, so 100 skeletons give about 100 paddle events per 48 iterations.
void BM_SkeletonTick(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto data = std::make_shared<platform::SkeletonData>();
    platform::ReadContent(platform::ContentReader(nlohmann::json::parse(SKELETON), "bench"), *data);
    std::vector<platform::SkeletonAnimation*> skeletons;
    int strokes = 0;
    for (int i = 0; i < 100; ++i) {
        auto* s = platform::GameObject::Create("s")->AddComponent<platform::SkeletonAnimation>();
        s->SetData(data);
        s->SetAnimation(0, "row", true);
        s->SetAnimation(1, "idle", true);
        s->Event.Add(&strokes, "bench",
                     [&strokes](platform::TrackEntry*, std::string_view) { ++strokes; });
        skeletons.push_back(s);
    }
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state)
        for (auto* s : skeletons) s->Step(1.0f / 60.0f);
    ReportAllocs(state, before);
    benchmark::DoNotOptimize(strokes);
}
BENCHMARK(BM_SkeletonTick)->Unit(benchmark::kMicrosecond);

void BM_ParticlesTick(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    std::vector<platform::ParticleSystem*> systems;
    for (int i = 0; i < 20; ++i) {
        auto* s = platform::GameObject::Create("fx")->AddComponent<platform::ParticleSystem>();
        // The settings match: 100 particles per second living 1 s keep about 100 alive per system,
        // about 2,000 in all 20.
        s->capacity = 100;
        s->rate = 100.0f;
        s->lifetime = 1.0f;
        s->gravity = {0, -1, 0};
        s->Play();
        systems.push_back(s);
    }
    // 120 steps of 1/60 s are 2 s, twice the lifetime, so births and deaths balance before
    // measuring starts.
    for (int i = 0; i < 120; ++i)
        for (auto* s : systems) s->Simulate(1.0f / 60.0f);
    // Counted after the warm-up and reported, to show how many particles the timing covers.
    std::size_t live = 0;
    for (auto* s : systems) live += s->AliveCount();
    state.counters["live"] = static_cast<double>(live);
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state)
        for (auto* s : systems) s->Simulate(1.0f / 60.0f);
    ReportAllocs(state, before);
}
BENCHMARK(BM_ParticlesTick)->Unit(benchmark::kMicrosecond);

} // namespace
