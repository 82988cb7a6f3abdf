// PostProcessFX: its values reach the material every frame, saturation kept within 0..1, the
// material active only while the effect is enabled, and no effect without a material.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/post_process.h"
#include "ui/PostProcessFX.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Sets one saturation per frame on the component and checks it in two places, because the clamped
// value is written back to the component as well as copied to the material. The colours are set
// once before the loop and must arrive unchanged.
TEST(PostProcessFX, SaturationIsClampedEachFrameAndReachesTheMaterial) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::PostProcessMaterial material;
    auto* fx = platform::GameObject::Create("PostFX")->AddComponent<PostProcessFX>(&material);
    fx->_color = {0.9f, 0.8f, 0.7f, 1.0f};
    fx->_pillowColor = {0.2f, 0.1f, 0.0f, 0.5f};
    struct Case {
        float set, expected;
    };
    // NaN ends at 1 and not at 0. It compares false with both limits, so a plain clamp would let
    // it through; it needs handling of its own.
    const Case cases[] = {{0.4f, 0.4f},
                          {3.0f, 1.0f},
                          {-2.0f, 0.0f},
                          {1.0f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const Case& c : cases) {
        fx->_saturation = c.set;
        engine.RunFrame();
        EXPECT_FLOAT_EQ(fx->_saturation, c.expected) << c.set;
        EXPECT_FLOAT_EQ(material.saturation, c.expected) << c.set;
    }
    EXPECT_FLOAT_EQ(material.color.g, 0.8f);
    EXPECT_FLOAT_EQ(material.pillowColor.a, 0.5f);
    EXPECT_EQ(platform::PostProcess::Active(), &material);
    // Switching the object off is enough to withdraw the material; the component need not be
    // removed.
    fx->gameObject().SetActive(false);
    EXPECT_EQ(platform::PostProcess::Active(), nullptr);
}

TEST(PostProcessFX, WithoutAMaterialItDisablesItself) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto* fx = platform::GameObject::Create("PostFX")->AddComponent<PostProcessFX>(nullptr);
    engine.RunFrame();
    // The component switches itself off, while its object is left as it was.
    EXPECT_FALSE(fx->enabled());
    EXPECT_EQ(platform::PostProcess::Active(), nullptr);
}

TEST(PostProcessMaterial, PropertiesByNameKeepTheirRanges) {
    platform::Log::SetQuiet(true);
    platform::PostProcessMaterial m;
    m.SetFloat("_Saturation", 7.0f);
    EXPECT_FLOAT_EQ(m.saturation, 1.0f);
    m.SetFloat("_Saturation", -1.0f);
    EXPECT_FLOAT_EQ(m.saturation, 0.0f);
    // The two limits are passed the wrong way round, and the material must still keep outer
    // strictly above inner, because their difference is a divisor.
    m.SetPillow("_PillowTexture", 0.9f, 0.2f);
    EXPECT_GT(m.pillowOuter, m.pillowInner) << "an inverted vignette would divide by nothing";
    // Opened only now, so the calls above are not counted. Each unknown name is logged once and
    // changes nothing: green stays 1 although the tint passed in has 0.
    platform::LogCapture log;
    m.SetFloat("_Brightness", 0.5f);
    m.SetColor("_Tint", {1, 0, 0, 1});
    EXPECT_EQ(log.Count("_Brightness"), 1u);
    EXPECT_EQ(log.Count("_Tint"), 1u);
    EXPECT_FLOAT_EQ(m.color.g, 1.0f);
}

} // namespace
