// Reading SpriteRenderer and SpriteMask from prefab JSON:
//   {"type": "SpriteRenderer", "sprite": "ring", "color": "sand" | [r, g, b, a],
//    "size": [w, h], "maskInteraction": 1, "faceCamera": false, "sortingOrder": 0}
//   {"type": "SpriteMask", "size": [w, h]}
// Scenery nodes take the same fields as "sprite": {...} and "spriteMask": {...}.
#include "platform/sprite_prefab_types.h"

#include "platform/content_json.h"
#include "platform/content_values.h"
#include "platform/sprite_mask.h"
#include "platform/ui/prefab.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

// Fills sprite and mask components from JSON along two paths that share the same field readers.
// Prefab nodes arrive through the callbacks that RegisterSpritePrefabTypes hands to the prefab
// reader; scenery nodes go through AddSceneSprites, which adds its own object check, unknown-key
// check and error translation. An absent color, size or maskInteraction leaves the value the
// component already holds.
constexpr const char* INTERACTIONS = "0 or \"None\", 1 or \"VisibleInsideMask\", 2 or "
                                     "\"VisibleOutsideMask\"";

// An empty list counts as a missing field, so "size": [] keeps the current size. The length is
// tested before the elements, so v[1] is not read from a one-element list. [2, 0] is accepted,
// while [2] and [2, -1] are reported.
void OptionalSize(const ContentReader& f, Vector2& size) {
    std::vector<float> v;
    f.Optional("size", v);
    if (v.empty()) return;
    if (v.size() != 2 || v[0] < 0.0f || v[1] < 0.0f)
        f.Child("size").Expected("[width, height] >= 0");
    size = {v[0], v[1]};
}

} // namespace

SpriteMaskInteraction ReadSpriteMaskInteraction(const ContentReader& r) {
    const auto& json = r.Json();
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        // The range test guards the cast: 3 or -1 falls through to the error below instead of
        // becoming an enum value with no name. A float such as 1.0 is not an integer to the JSON
        // library and is refused too.
        if (value >= 0 && value <= 2) return static_cast<SpriteMaskInteraction>(value);
    } else if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (name == "None") return SpriteMaskInteraction::None;
        if (name == "VisibleInsideMask") return SpriteMaskInteraction::VisibleInsideMask;
        if (name == "VisibleOutsideMask") return SpriteMaskInteraction::VisibleOutsideMask;
    }
    r.Expected(INTERACTIONS);
    return SpriteMaskInteraction::None;
}

void ReadSpriteRenderer(const ContentReader& f, SpriteRenderer& sprite) {
    f.Optional("sprite", sprite.sprite);
    // Read through a child reader because a color may be a name or an array, so the key is
    // consumed by hand for the caller's Done() check.
    f.Consume("color");
    if (f.HasValue("color")) ContentValue<Color>::Read(f.Child("color"), sprite.color);
    OptionalSize(f, sprite.size);
    f.Consume("maskInteraction");
    if (f.HasValue("maskInteraction"))
        sprite.maskInteraction = ReadSpriteMaskInteraction(f.Child("maskInteraction"));
    f.Optional("faceCamera", sprite.faceCamera);
    f.Optional("sortingOrder", sprite.sortingOrder);
}

void ReadSpriteMask(const ContentReader& f, SpriteMask& mask) {
    OptionalSize(f, mask.size);
}

void AddSceneSprites(const nlohmann::json& node, GameObject& object) {
    // The scenery reader reports the file and node index around this message. A faulty
    // component is switched off, so no plain white stand-in is drawn in its place.
    auto read = [&](const char* key, Component& component, auto&& fields) {
        // The key doubles as the root of the reader's path, which gives messages their
        // "sprite.size" form.
        const ContentReader r(node[key], "", key);
        try {
            r.ExpectObject();
            fields(r);
            r.Done();
        } catch (const ContentError& e) {
            component.SetEnabled(false);
            throw std::runtime_error(e.Path() + ": " + e.Message());
        }
    };
    if (node.contains("sprite")) {
        auto* sprite = object.AddComponent<SpriteRenderer>();
        read("sprite", *sprite, [&](const ContentReader& r) { ReadSpriteRenderer(r, *sprite); });
    }
    // Reached only when the sprite was absent or read without a fault; a sprite error leaves the
    // function before any mask is added.
    if (node.contains("spriteMask")) {
        auto* mask = object.AddComponent<SpriteMask>();
        read("spriteMask", *mask, [&](const ContentReader& r) { ReadSpriteMask(r, *mask); });
    }
}

void RegisterSpritePrefabTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using ui::PrefabComponents;
    using ui::PrefabContext;
    // These callbacks neither call Done() nor catch ContentError, so both are left to the prefab
    // reader.
    PrefabComponents::Register("SpriteRenderer",
                               [](GameObject& node, const ContentReader& f, const PrefabContext&) {
                                   ReadSpriteRenderer(f, *node.AddComponent<SpriteRenderer>());
                               });
    PrefabComponents::Register("SpriteMask",
                               [](GameObject& node, const ContentReader& f, const PrefabContext&) {
                                   ReadSpriteMask(f, *node.AddComponent<SpriteMask>());
                               });
}

} // namespace platform
