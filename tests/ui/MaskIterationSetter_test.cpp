// MaskIterationSetter reaches every sprite renderer below it (inactive children and
// grandchildren too) and nothing beside or above it; a prefab with sprites, a mask and the
// setter loads; faulty interaction and size fields fail naming the field.
#include "ui/MaskIterationSetter.h"

#include "platform/content_json.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/sprite_mask.h"
#include "platform/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui/prefab.h"
#include "ui/UiComponentTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::GameObject;
using platform::SpriteMaskInteraction;
using platform::SpriteRenderer;

// Gives each test its own engine and a quiet log. The tests build small object trees, put sprite
// renderers with a known start value on them, and let MaskIterationSetter overwrite that value
// when it is added, when its object is enabled again, or when a prefab is loaded. The engine is a
// member, so it is already constructed when SetUp runs and stays until the test object is
// destroyed.
struct MaskIterationSetterTest : ::testing::Test {
    void SetUp() override { platform::Log::SetQuiet(true); }

    // The start value is written after the component is added, so it replaces the renderer's
    // default. Tests pass a value unlike the one they expect from the setter, otherwise an
    // untouched renderer would look like a changed one.
    static SpriteRenderer* SpriteOn(GameObject& o, SpriteMaskInteraction start) {
        auto* r = o.AddComponent<SpriteRenderer>();
        r->maskInteraction = start;
        return r;
    }
    platform::Engine engine;
};

TEST_F(MaskIterationSetterTest, SetsEveryRendererBelowItAndNoneBesideOrAbove) {
    for (int value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        const auto wanted = static_cast<SpriteMaskInteraction>(value);
        // The next value with wrap-around: 0 gives 1, 1 gives 2 and 2 gives 0. It stays within
        // 0..2 and never equals the wanted value.
        const auto other = static_cast<SpriteMaskInteraction>((value + 1) % 3);
        // Parent ─┬─ Holder ─┬─ Hidden (inactive) ── Grandchild
        //         │          └─ Shown (renderer disabled)
        //         └─ Sibling
        auto* parent = GameObject::Create("Parent");
        auto* holder = GameObject::Create("Holder", parent->transform());
        auto* hidden = GameObject::Create("Hidden", holder->transform());
        auto* grandchild = GameObject::Create("Grandchild", hidden->transform());
        auto* shown = GameObject::Create("Shown", holder->transform());
        auto* sibling = GameObject::Create("Sibling", parent->transform());
        // Grandchild stays active itself but sits under an inactive parent, so a search limited to
        // active objects would miss both of them.
        hidden->SetActive(false);
        SpriteRenderer* onParent = SpriteOn(*parent, other);
        SpriteRenderer* onSibling = SpriteOn(*sibling, other);
        // Five renderers on four objects: Shown carries two, so a lookup that takes just one
        // renderer per object leaves one entry wrong.
        SpriteRenderer* below[] = {SpriteOn(*holder, other), SpriteOn(*hidden, other),
                                   SpriteOn(*grandchild, other), SpriteOn(*shown, other),
                                   SpriteOn(*shown, other)};
        // Index 3 is the first renderer on Shown. Here the component is disabled while its object
        // stays active, which is a different case from Hidden.
        below[3]->SetEnabled(false);

        // The setter comes last because it applies its value on being added; the renderers have to
        // exist by then to be reached.
        holder->AddComponent<MaskIterationSetter>(value);

        for (const SpriteRenderer* r : below) EXPECT_EQ(r->maskInteraction, wanted) << r->name();
        EXPECT_EQ(onParent->maskInteraction, other);
        EXPECT_EQ(onSibling->maskInteraction, other);
        // The three rounds share one engine, so this round's whole tree is switched off before the
        // next round creates objects with the same names.
        parent->SetActive(false);
    }
}

// Adding a child sprite does not trigger the setter. Code that adds sprites below an active setter
// has to switch the holder off and on, as here, or they keep their own interaction.
TEST_F(MaskIterationSetterTest, AppliesAgainWhenEnabledSoLaterSpritesAreCovered) {
    auto* holder = GameObject::Create("Holder");
    holder->AddComponent<MaskIterationSetter>(1);
    auto* late = GameObject::Create("Late", holder->transform());
    SpriteRenderer* sprite = SpriteOn(*late, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(sprite->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(sprite->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
}

// A bad value given in code is not an exception, unlike one in a prefab: the setter logs the field
// with its value and writes nothing. The capture opens before the component is added, because
// adding it is what produces the message.
TEST_F(MaskIterationSetterTest, OutOfRangeValueLeavesSpritesAsTheyAre) {
    platform::LogCapture capture;
    auto* holder = GameObject::Create("Holder");
    SpriteRenderer* sprite = SpriteOn(*holder, SpriteMaskInteraction::VisibleOutsideMask);
    holder->AddComponent<MaskIterationSetter>(7);
    EXPECT_EQ(sprite->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(capture.Contains("_maskInteraction 7"));
}

TEST_F(MaskIterationSetterTest, PrefabWithSpritesMaskAndSetterLoads) {
    // Registration precedes Build, which has to turn type strings such as "MaskIterationSetter"
    // into components.
    Quavelo::RegisterUiComponentTypes(nullptr);
    const auto json = nlohmann::json::parse(R"({
        "name": "Dock",
        "components": [{"type": "MaskIterationSetter", "_maskInteraction": 1}],
        "children": [
            {"name": "Window", "components": [{"type": "SpriteMask", "size": [3, 2]}]},
            {"name": "Marker", "components": [{"type": "SpriteRenderer", "sprite": "ring",
                "color": "sand", "size": [2, 0.5], "faceCamera": true, "sortingOrder": 3,
                "maskInteraction": "VisibleOutsideMask"}]},
            {"name": "Hidden", "active": false, "children": [
                {"name": "Deep", "components": [{"type": "SpriteRenderer",
                    "color": [0.5, 0.25, 1, 0.75]}]}]}
        ]
    })");
    GameObject* root = GameObject::Create("Dock");
    platform::ui::Prefabs::Build(*root, json, "Dock.json");

    const auto* mask =
        root->transform().Find("Window")->gameObject().GetComponent<platform::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->size, platform::Vector2(3.0f, 2.0f));
    const auto* marker =
        root->transform().Find("Marker")->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->sprite, "ring");
    EXPECT_EQ(marker->color.r, platform::Palette::Get("sand").r);
    EXPECT_EQ(marker->size, platform::Vector2(2.0f, 0.5f));
    EXPECT_TRUE(marker->faceCamera);
    EXPECT_EQ(marker->sortingOrder, 3);
    // The argument true includes inactive objects, which Deep needs because its parent Hidden is
    // off. The prefab has two renderers, on Marker and Deep, and Deep is the later one in the
    // tree, so back() picks it.
    const auto* deep = root->GetComponentsInChildren<SpriteRenderer>(true).back();
    EXPECT_EQ(deep->color.b, 1.0f);
    EXPECT_EQ(deep->color.a, 0.75f);
    // Deep names no sprite in the JSON, so this is the default.
    EXPECT_EQ(deep->sprite, "white");
    // The setter on the root overrides what the renderers were authored with, hidden ones too.
    EXPECT_EQ(marker->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    // Deep's JSON gives no interaction, so the value can only come from the setter. The root's
    // components are listed before its children, yet the setter must take effect once those
    // children exist.
    EXPECT_EQ(deep->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
}

TEST_F(MaskIterationSetterTest, FaultyFieldsFailNamingTheField) {
    Quavelo::RegisterUiComponentTypes(nullptr);
    struct Case {
        const char* component;
        const char* field;
    };
    // The rows cover a number just past the valid 0..2, a string where the setter needs a number,
    // a negative value, a size with one entry instead of two, an unknown palette name, a negative
    // extent and a misspelt key. The last one shows that an unknown key is an error and is not
    // skipped.
    const Case cases[] = {
        {R"({"type": "MaskIterationSetter", "_maskInteraction": 3})", "_maskInteraction"},
        {R"({"type": "MaskIterationSetter", "_maskInteraction": "inside"})", "_maskInteraction"},
        {R"({"type": "SpriteRenderer", "maskInteraction": -1})", "maskInteraction"},
        {R"({"type": "SpriteRenderer", "size": [1]})", "size"},
        {R"({"type": "SpriteRenderer", "color": "no_such_colour"})", "color"},
        {R"({"type": "SpriteMask", "size": [1, -2]})", "size"},
        {R"({"type": "SpriteMask", "sise": [1, 1]})", "sise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        auto json = nlohmann::json::parse(R"({"name": "Root"})");
        // Each root carries exactly one component, so a failure can come only from the row under
        // test.
        json["components"] = nlohmann::json::array({nlohmann::json::parse(c.component)});
        GameObject* root = GameObject::Create("Root");
        try {
            platform::ui::Prefabs::Build(*root, json, "Bad.json");
            // Reached only when Build returns normally; without this line a faulty field that
            // loads quietly would pass the test.
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.File(), "Bad.json");
            // The field has to appear in the error's path; finding it only in the message text is
            // not enough. The full message is printed on failure.
            EXPECT_NE(e.Path().find(c.field), std::string::npos) << e.what();
        }
        // The root was created here and not by Build, so it outlives the exception and is switched
        // off before the next case.
        root->SetActive(false);
    }
}

} // namespace
