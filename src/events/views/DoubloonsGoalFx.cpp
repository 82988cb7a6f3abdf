// The chests' flying sparkles, played through a particle system with its pool holder.
#include "events/views/DoubloonsGoalFx.h"

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/palette.h"
#include "platform/particles.h"
#include "platform/time.h"
#include "platform/ui/node_path.h"
#include "ui/EffectHolders.h"

#include <algorithm>

namespace {
constexpr const char* TEMPLATE_NAME = "DoubloonsGoalFx";
// Without a counter to fly to, the sparkles rise this far and fade.
constexpr float RISE = 2.0f;

void Build(platform::GameObject& root) {
    auto* sparkles = root.AddComponent<platform::ParticleSystem>();
    sparkles->capacity = 48;
    sparkles->rate = 30.0f;
    sparkles->bursts.push_back({0.0f, 14});
    sparkles->duration = 1.0f;
    sparkles->loop = true;
    sparkles->playOnAwake = true;
    sparkles->lifetime = 0.5f;
    sparkles->speed = 1.6f;
    sparkles->speedSpread = 0.6f;
    sparkles->coneAngle = 1.2f;
    sparkles->startSize = 0.35f;
    sparkles->endSize = 0.1f;
    sparkles->startColor = platform::Palette::Get("cabin_yellow");
    platform::Color fade = sparkles->startColor;
    fade.a = 0.0f;
    sparkles->endColor = fade;
    root.AddComponent<PartycleSystemWrapper>();
    root.AddComponent<DoubloonsGoalFx>(sparkles);
}
} // namespace

const platform::Template& DoubloonsGoalFx::Template() {
    if (const platform::Template* t = platform::Template::Find(TEMPLATE_NAME)) return *t;
    return platform::Template::Register(TEMPLATE_NAME, &Build);
}

void DoubloonsGoalFx::Start() {
    _from = transform().position();
    _to = _from + platform::Vector3(0.0f, RISE, 0.0f);
    const platform::Camera* camera = platform::Camera::main();
    platform::GameObject* counter = platform::ui::FindNodeByPath(TARGET_NODE);
    if (camera == nullptr || counter == nullptr || !counter->activeInHierarchy()) return;
    const auto rect = platform::ui::NodeScreenRect(*counter);
    if (!rect) return;
    // Halfway towards the camera, so the flight passes over the scenery in front.
    const float depth = camera->WorldToScreenPoint(_from).z * 0.5f;
    if (!(depth > 0.0f)) return;
    const platform::Vector2 c = rect->center();
    _to = camera->ScreenToWorldPoint(platform::Vector3(c.x, c.y, depth));
}

void DoubloonsGoalFx::Update() {
    _elapsed += platform::Time::deltaTime();
    const float t = std::min(1.0f, _elapsed / _flightSeconds);
    // Slow off the chest, fast into the counter.
    transform().SetPosition(_from + (_to - _from) * (t * t));
    if (Arrived() && _sparkles != nullptr && _sparkles->IsPlaying()) _sparkles->Stop();
    if (_elapsed >= _flightSeconds + _fadeSeconds) platform::Destroy(&gameObject());
}
