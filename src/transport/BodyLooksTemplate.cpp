// Reading and building body looks.
#include "transport/BodyLooksTemplate.h"

#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/skeleton_animation.h"
#include "transport/FerryCaptain.h"
#include "transport/FerryFxSystems.h"
#include "transport/TransportAnimatorAnimations.h"
#include "transport/TransportBoatAnimations.h"
#include "transport/TransportBody.h"
#include "transport/TransportFutureCarAnimations.h"

#include <fmt/format.h>

using platform::ContentReader;

namespace {

// Turns the looks part of a body's JSON into plain specs, then builds components from them.
// BodyLooksSpec::Read checks names, ranges and assets while the content reader can still point at
// the faulty field; Build may run later on many bodies and trusts those checks. The helpers up
// here read vectors, colours and particle settings, and BuildParticles turns one stored setting
// into a live system. Roles are plain strings that link the two halves, so Read and Build must
// spell them alike.
platform::Vector3 Vec3(const ContentReader& r) {
    r.ExpectArray();
    if (r.Size() != 3) r.Expected("[x, y, z]");
    platform::Vector3 v;
    for (std::size_t i = 0; i < 3; ++i) platform::ContentValue<float>::Read(r.Element(i), v[i]);
    return v;
}

// Alpha starts at 1, so a three-element colour comes out opaque: [1, 0.5, 0] gives (1, 0.5, 0, 1).
platform::Color Rgba(const ContentReader& r) {
    r.ExpectArray();
    if (r.Size() != 3 && r.Size() != 4) r.Expected("[r, g, b] or [r, g, b, a]");
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < r.Size(); ++i)
        platform::ContentValue<float>::Read(r.Element(i), c[i]);
    return {c[0], c[1], c[2], c[3]};
}

// Starts from the defaults in ParticleSpec and overwrites what the JSON gives. Range checks come
// last, so they cover defaults and read values alike.
ParticleSpec ReadParticles(const ContentReader& r) {
    ParticleSpec p;
    r.ExpectObject();
    if (r.HasValue("offset")) p.offset = Vec3(r.Child("offset"));
    if (r.HasValue("direction")) p.direction = Vec3(r.Child("direction"));
    if (r.HasValue("gravity")) p.gravity = Vec3(r.Child("gravity"));
    if (r.HasValue("color")) p.startColor = Rgba(r.Child("color"));
    // Without an "endColor" particles fade out in their own colour: start (1, 0.5, 0, 1) ends at
    // (1, 0.5, 0, 0). It has to stay between the reads of "color" and "endColor", as it derives
    // from the first and yields to the second.
    p.endColor = {p.startColor.r, p.startColor.g, p.startColor.b, 0.0f};
    if (r.HasValue("endColor")) p.endColor = Rgba(r.Child("endColor"));
    // These keys were read through Child, so they are marked as consumed by hand before Done
    // closes the object. Absent keys are marked too.
    for (const char* k : {"offset", "direction", "gravity", "color", "endColor"}) r.Consume(k);
    r.Optional("rate", p.rate);
    r.Optional("duration", p.duration);
    r.Optional("loop", p.loop);
    r.Optional("lifetime", p.lifetime);
    r.Optional("speed", p.speed);
    r.Optional("speedSpread", p.speedSpread);
    r.Optional("cone", p.coneAngle);
    r.Optional("capacity", p.capacity);
    // One number means a constant size, two mean start and end: [0.5] gives 0.5 and 0.5, [0.2,
    // 0.6] grows from 0.2 to 0.6. An empty list behaves like a missing one and keeps the defaults.
    std::vector<float> size;
    r.Optional("size", size);
    if (size.size() == 1) p.startSize = p.endSize = size[0];
    if (size.size() == 2) {
        p.startSize = size[0];
        p.endSize = size[1];
    }
    if (size.size() > 2) r.Child("size").Expected("[size] or [start, end]");
    if (r.HasValue("bursts")) {
        const ContentReader list = r.Child("bursts");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const ContentReader b = list.Element(i);
            float time = 0.0f;
            int count = 0;
            b.Field("time", time);
            b.Field("count", count);
            b.Done();
            p.bursts.emplace_back(time, count);
        }
    }
    r.Consume("bursts");
    r.Done();
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(p.lifetime > 0.0f)) r.Child("lifetime").Fail("must be positive");
    if (p.capacity < 1 || p.capacity > 4096) r.Child("capacity").Fail("must lie in [1, 4096]");
    if (p.rate < 0.0f) r.Child("rate").Fail("must not be negative");
    return p;
}

// Makes a new child object on each call, placed at the spec's offset from the root, and copies the
// remaining settings onto its particle system.
platform::ParticleSystem* BuildParticles(platform::GameObject& root, const std::string& role,
                                         const ParticleSpec& p) {
    platform::GameObject* o = platform::GameObject::Create("Fx_" + role, root.transform());
    o->transform().SetLocalPosition(p.offset);
    auto* s = o->AddComponent<platform::ParticleSystem>();
    s->rate = p.rate;
    for (const auto& [time, count] : p.bursts) s->bursts.push_back({time, count});
    s->duration = p.duration;
    s->loop = p.loop;
    s->lifetime = p.lifetime;
    s->speed = p.speed;
    s->speedSpread = p.speedSpread;
    s->direction = p.direction;
    s->coneAngle = p.coneAngle;
    s->startSize = p.startSize;
    s->endSize = p.endSize;
    s->startColor = p.startColor;
    s->endColor = p.endColor;
    s->gravity = p.gravity;
    s->capacity = p.capacity;
    return s;
}

// Must match the if chain in Build: a name listed here but not handled there would pass Read and
// leave the body with a null animation set.
const char* ANIMATION_SETS[] = {
    "TransportBoatAnimations",      "TransportBoatUnityAnimations", "TransportWheelBoatAnimations",
    "TransportFunicularAnimations", "TransportUFOAnimations",       "TransportHelicopterAnimations",
    "TransportPlaneAnimations",     "TransportBalloonAnimations",   "TransportFutureCarAnimations"};
// Build treats whatever is neither Motor nor Paddle as Smoke, so a new name here needs its own
// branch there.
const char* EFFECT_SETS[] = {"FerryFxSystemMotor", "FerryFxSystemPaddle", "FerryFxSystemSmoke"};

} // namespace

// Each of the three blocks may be absent; its fields then keep their initial values, and Build
// takes an empty type or a false hasCaptain as nothing to add.
void BodyLooksSpec::Read(const ContentReader& body) {
    if (body.HasValue("animations")) {
        const ContentReader a = body.Child("animations");
        a.ExpectObject();
        a.Field("$type", animationsType);
        bool known = false;
        for (const char* k : ANIMATION_SETS) known = known || animationsType == k;
        if (!known) a.Child("$type").Expected("an animation set (TransportPlaneAnimations, ...)");
        a.Optional("animator", animator);
        a.Optional("skeleton", skeleton);
        a.Done();
        // One set is driven by a skeleton, the others by an animator. The other asset may still be
        // given as an extra and is then loaded as well.
        const bool skeletal = animationsType == "TransportBoatAnimations";
        if (skeletal && skeleton.empty()) a.Fail("a skeletal set needs a \"skeleton\"");
        if (!skeletal && animator.empty()) a.Fail("this set needs an \"animator\"");
        // Refused here rather than on the first vehicle built.
        try {
            if (!animator.empty())
                platform::Assets::Library().Load<platform::AnimatorController>(animator);
            if (!skeleton.empty())
                platform::Assets::Library().Load<platform::SkeletonData>(skeleton);
        } catch (const platform::ContentError& e) {
            a.Fail(e.what());
        }
    }
    body.Consume("animations");
    if (body.HasValue("effects")) {
        const ContentReader e = body.Child("effects");
        e.ExpectObject();
        e.Field("$type", effectsType);
        bool known = false;
        for (const char* k : EFFECT_SETS) known = known || effectsType == k;
        if (!known) e.Child("$type").Expected("an effects set (FerryFxSystemMotor, ...)");
        // Roles are accepted whatever the effects type is; Build later picks those its type uses
        // and ignores the rest.
        for (const char* role : {"trail", "appear", "acceleration", "smoke"}) {
            if (e.HasValue(role)) particles.emplace_back(role, ReadParticles(e.Child(role)));
            e.Consume(role);
        }
        for (const char* list : {"paddles", "paddleAccelerations"}) {
            if (!e.HasValue(list)) continue;
            const ContentReader l = e.Child(list);
            l.ExpectArray();
            // All elements share the list's name as their role, and their order in the vector is
            // the order Build returns them in.
            for (std::size_t i = 0; i < l.Size(); ++i)
                particles.emplace_back(list, ReadParticles(l.Element(i)));
        }
        // A separate loop, because the `continue` above skips absent lists before they could be
        // marked.
        for (const char* list : {"paddles", "paddleAccelerations"}) e.Consume(list);
        e.Done();
    }
    body.Consume("effects");
    if (body.HasValue("captain")) {
        const ContentReader c = body.Child("captain");
        c.ExpectObject();
        // The block's presence alone makes a captain; its id may stay empty, its skeleton may not
        // be left out.
        hasCaptain = true;
        c.Optional("id", captainId);
        c.Field("skeleton", captainSkeleton);
        if (c.HasValue("offset")) captainOffset = Vec3(c.Child("offset"));
        c.Consume("offset");
        c.Done();
        // Loaded here just to check it, so a bad skeleton name is reported against this field and
        // not when a body is built.
        try {
            platform::Assets::Library().Load<platform::SkeletonData>(captainSkeleton);
        } catch (const platform::ContentError& e) {
            c.Child("skeleton").Fail(e.what());
        }
    }
    body.Consume("captain");
}

// Expects a spec that has passed Read, and a root without these looks, since every call adds new
// components and children.
void BodyLooksSpec::Build(platform::GameObject& root, TransportBody& body) const {
    if (hasCaptain) {
        platform::GameObject* o = platform::GameObject::Create("Captain", root.transform());
        o->transform().SetLocalPosition(captainOffset);
        auto* skeleton = o->AddComponent<platform::SkeletonAnimation>();
        skeleton->Load(captainSkeleton);
        auto* captain = o->AddComponent<FerryCaptain>();
        captain->_ferryCaptainId = captainId;
        captain->_skeletonAnimation = skeleton;
        // The captain object is created for any kind of body, but only a BoatBody gets the link to
        // it.
        if (auto* boat = dynamic_cast<BoatBody*>(&body)) boat->_ferryCaptain = captain;
    }
    if (!animationsType.empty()) {
        platform::Animator* animator = nullptr;
        // The local pointer hides the member string of the same name, hence `this->`.
        if (!this->animator.empty()) {
            animator = root.AddComponent<platform::Animator>();
            animator->Load(this->animator);
        }
        // Animator and skeleton go on the root before the animation set, so both are present by
        // the time the set is added.
        if (!skeleton.empty()) root.AddComponent<platform::SkeletonAnimation>()->Load(skeleton);
        ITransportAnimations* set = nullptr;
        if (animationsType == "TransportBoatAnimations")
            set = root.AddComponent<TransportBoatAnimations>();
        else if (animationsType == "TransportBoatUnityAnimations")
            set = root.AddComponent<TransportBoatUnityAnimations>();
        else if (animationsType == "TransportWheelBoatAnimations")
            set = root.AddComponent<TransportWheelBoatAnimations>();
        else if (animationsType == "TransportFunicularAnimations")
            set = root.AddComponent<TransportFunicularAnimations>();
        else if (animationsType == "TransportUFOAnimations")
            set = root.AddComponent<TransportUFOAnimations>();
        else if (animationsType == "TransportHelicopterAnimations")
            set = root.AddComponent<TransportHelicopterAnimations>();
        else if (animationsType == "TransportPlaneAnimations")
            set = root.AddComponent<TransportPlaneAnimations>();
        else if (animationsType == "TransportBalloonAnimations")
            set = root.AddComponent<TransportBalloonAnimations>();
        else if (animationsType == "TransportFutureCarAnimations")
            set = root.AddComponent<TransportFutureCarAnimations>();
        body._ferryAnimations = set;
    }
    if (!effectsType.empty()) {
        // Despite its name this builds: each call creates another particle object, so ask once per
        // role. Null means the content gave no such role.
        auto find = [&](const char* role) -> platform::ParticleSystem* {
            for (const auto& [r, spec] : particles)
                if (r == role) return BuildParticles(root, r, spec);
            return nullptr;
        };
        // The counter keeps the child names apart: two "paddles" entries become Fx_paddles0 and
        // Fx_paddles1. No entries give an empty list.
        auto all = [&](const char* role) {
            std::vector<platform::ParticleSystem*> out;
            int i = 0;
            for (const auto& [r, spec] : particles)
                if (r == role)
                    out.push_back(BuildParticles(root, fmt::format("{}{}", r, i++), spec));
            return out;
        };
        if (effectsType == "FerryFxSystemMotor") {
            auto* fx = root.AddComponent<FerryFxSystemMotor>();
            fx->_movingTrailSystem = find("trail");
            fx->_appearParticleSystem = find("appear");
            fx->_accelerationSystem = find("acceleration");
            body._ferryFxSystem = fx;
        } else if (effectsType == "FerryFxSystemPaddle") {
            auto* fx = root.AddComponent<FerryFxSystemPaddle>();
            fx->_movingTrailSystem = find("trail");
            fx->_appearParticleSystem = find("appear");
            fx->_paddleSystems = all("paddles");
            fx->_paddleAcceleratinSystems = all("paddleAccelerations");
            body._ferryFxSystem = fx;
        } else {
            auto* fx = root.AddComponent<FerryFxSystemSmoke>();
            fx->_smokeSystem = find("smoke");
            fx->_appearSystem = find("appear");
            body._ferryFxSystem = fx;
        }
    }
}
