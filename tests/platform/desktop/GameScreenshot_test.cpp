// Screenshot checks of the running game: the normal start-up (loading sequence, game scene,
// continent map with its dressing) drawn by the real renderer on the offscreen driver, then
// colour ranges read inside rectangles taken from the HUD's own layout.
#include "ScreenImage.h"

#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentDataController.h"
#include "economy/ContinentsController.h"
#include "platform/app.h"
#include "platform/desktop/desktop.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/font_atlas.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/ui/image.h"
#include "platform/ui/node_path.h"
#include "platform/ui/text.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "tutorial/TutorialID.h"
#include "ui/PanelIds.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using screentest::Around;
using screentest::DeviceToImage;
using screentest::HsvRange;
using screentest::Image;
using screentest::Inner;

// Starts the whole game offscreen, captures its picture and measures what share of the pixels in a
// rectangle falls into a colour range. RunningGame owns the engine, drives the loading sequence
// until the game reports its start, and offers Capture for the picture and ImageRect for finding a
// HUD node in it. Rectangles come from the live layout, so a moved button is followed, while a
// wrong colour or a missing element fails. Each test must check that renderer is not null before
// using the game, because the constructor gives up early without a backend.
constexpr HsvRange WATER{"water", 160.0f, 200.0f, 0.25f, 0.3f};
constexpr HsvRange SAND{"sand", 30.0f, 55.0f, 0.2f, 0.5f};
constexpr HsvRange GRASS{"grass", 75.0f, 130.0f, 0.3f, 0.3f};

constexpr const char* HUD = "Canvas/Main/TopBar";

// The game as `quavelo --screenshot` starts it, kept alive so the test can read its layout.
class RunningGame {
public:
    // `tutorialsDone`: as --skip-tutorials, for pictures of the HUD the tutorial would still hide.
    RunningGame(int width, int height, bool tutorialsDone = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Log::SetQuiet(true);
        const std::string data = testsupport::MakeScratchFolder();
        platform::Application::SetPersistentDataPath(data);
        if (tutorialsDone) {
            for (std::string_view name : TUTORIAL_ID_NAMES)
                Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
        }
        platform::Display::SetScreen({});
        platform::WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.fixedStep = true;
        auto backend = platform::desktop::CreateSdlBackend(options, error);
        renderer = backend.get();
        if (!backend) return;
        Quavelo::RegisterGameScenes();
        platform::EngineConfig config;
        config.headless = false;
        config.backend = std::move(backend);
        config.dataFolder = data;
        engine = std::make_unique<platform::Engine>(std::move(config));
        GameEvents::OnGameStarted.Add(this, "shot", [this] { started = true; });
        platform::SceneManager::sceneLoaded.Add(this, "shot", [](platform::Scene* const& s) {
            if (s->name() == "ContinentMap") {
                auto r = platform::BuildSceneDressing(*s, "scenes/ContinentMap");
                EXPECT_TRUE(r.ok()) << r.error();
            }
        });
        platform::SceneManager::LoadScene("Loading");
        for (int i = 0; i < 2000 && !started; ++i) engine->RunFrame();
        EXPECT_TRUE(started) << "the game never started";
        engine->RunFrames(30);
    }

    // The handlers are registered under this object's address, so they are removed while it still
    // exists. The engine is missing if the backend could not be made. The static saves and
    // preferences are reset last, when no engine is left to use them.
    ~RunningGame() {
        GameEvents::OnGameStarted.Remove(this, "shot");
        platform::SceneManager::sceneLoaded.Remove(this, "shot");
        if (engine) engine->Shutdown();
        engine.reset();
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }

    // The frame is run first so that changes made since the last picture, such as a new label
    // text, reach the drawing. The pixels are copied out, so an earlier image stays valid after
    // later captures.
    Image Capture() {
        engine->RunFrame();
        renderer->DrawFrame();
        Image image;
        auto r = renderer->ReadPixels(image.rgba, image.width, image.height);
        EXPECT_TRUE(r.ok()) << r.error();
        return image;
    }

    // A HUD node's rectangle in the picture.
    Rect ImageRect(const std::string& path, const Image& image) const {
        // The layout is in device pixels and the picture has its own size: in a 540 by 960 window,
        // 1080 by 1920 is halved.
        return DeviceToImage(testsupport::NodeScreenRect(path), platform::Display::Screen(), image);
    }

    std::string error;
    platform::RenderBackend* renderer = nullptr;
    std::unique_ptr<platform::Engine> engine;
    bool started = false;
};

TEST(Screenshot, HudButtonsShowTheirPaletteColours) {
    RunningGame game(540, 960);
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    const Image image = game.Capture();
    struct Case {
        std::string node;
        const char* colour;
        float keep;     // the middle of the rect, clear of rounded corners and edges
        float minShare; // icons and labels cover part of it
    };
    const std::array cases{
        Case{std::string(HUD) + "/MoneyBar", "hud_money", 0.8f, 0.45f},
        Case{std::string(HUD) + "/LevelBar/LevelButton", "hud_level", 0.6f, 0.4f},
        Case{std::string(HUD), "hud_bar", 0.9f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const Rect r = Inner(game.ImageRect(c.node, image), c.keep);
        // The palette entry is looked up by name at run time, so a changed palette colour moves
        // the expected range with it.
        EXPECT_GT(image.Share(r, Around(platform::Palette::Get(c.colour))), c.minShare);
    }
    // The gear is near white: its colour is in its lightness, not its hue.
    const Rect gear = game.ImageRect(std::string(HUD) + "/SettingsButton", image);
    const HsvRange light{"gear", 0.0f, 360.0f, 0.0f, 0.85f, 0.12f, 1.0f};
    EXPECT_GT(image.Share(Inner(gear, 0.8f), light), 0.25f);
    // The upper bound catches a plain light plate drawn where the icon should be, which the lower
    // bound alone would let through.
    EXPECT_LT(image.Share(Inner(gear, 0.8f), light), 0.95f) << "a gear has holes and teeth";
}

// Text pixels: the label's own colour family, far from the plate behind it.
bool DarkText(const unsigned char* p) {
    return screentest::ToHsv(p).v < 0.35f;
}
bool LightText(const unsigned char* p) {
    const screentest::Hsv c = screentest::ToHsv(p);
    return c.s < 0.2f && c.v > 0.85f;
}

TEST(Screenshot, HudLabelsShowTextOnlyWhenTheyHoldText) {
    RunningGame game(540, 960);
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    struct Case {
        std::string node;
        bool (*isText)(const unsigned char*);
    };
    const std::array cases{
        Case{std::string(HUD) + "/MoneyBar/MoneyText", &DarkText},
        Case{std::string(HUD) + "/LevelBar/Progress/LevelLabel", &LightText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        auto* node = testsupport::Node(c.node);
        ASSERT_NE(node, nullptr);
        auto* text = node->GetComponent<platform::ui::Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text().empty()) << "the running game fills this label";
        Image image = game.Capture();
        // Measured while the label still holds its text and used again after it is emptied, so
        // both pictures are compared over the same pixels.
        const Rect r = game.ImageRect(c.node, image);
        // In a label of 2000 pixels this asks for more than 30 text pixels, and for fewer than 4
        // once the text is gone.
        EXPECT_GT(image.ShareWhere(r, c.isText), 0.015f) << "\"" << text->text() << "\"";
        // A copy of its own, needed to put the text back after SetText("") has replaced it.
        const std::string kept = text->text();
        text->SetText("");
        image = game.Capture();
        EXPECT_LT(image.ShareWhere(r, c.isText), 0.002f) << "pixels without text";
        text->SetText(kept);
    }
}

TEST(Screenshot, SceneBelowTheHudIsSeaWithIslands) {
    RunningGame game(540, 960);
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    const Image image = game.Capture();
    const Rect bar = game.ImageRect(HUD, image);
    // Image rows grow downwards, so the scene runs from the lower edge of the bar to the last row.
    const Rect scene{0.0f, bar.yMax(), static_cast<float>(image.width),
                     static_cast<float>(image.height) - bar.yMax()};
    EXPECT_GT(image.Share(scene, WATER), 0.45f);
    EXPECT_GT(image.Share(scene, SAND), 0.01f);
    EXPECT_GT(image.Share(scene, GRASS), 0.02f);
    EXPECT_LE(game.renderer->LastDrawCalls(), 20);
}

// Both bars of a window that is not 9:16 show the letterbox colour, and the HUD stays on the
// device screen between them.
void ExpectLetterboxed(int width, int height) {
    RunningGame game(width, height);
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    const Image image = game.Capture();
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    const Rect screen =
        DeviceToImage({0.0f, 0.0f, 1080.0f, 1920.0f}, platform::Display::Screen(), image);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Compares width / height with 9 / 16 in whole numbers: 900 by 900 gives 14400 > 8100, bars at
    // the sides; 540 by 1200 gives 8640 < 10800, bars above and below.
    const bool sideBars = width * 16 > height * 9;
    // One pixel of margin for the rounding of the viewport's edges.
    const Rect before =
        sideBars ? Rect{0.0f, 0.0f, screen.x - 1.0f, h} : Rect{0.0f, 0.0f, w, screen.y - 1.0f};
    // For 900 by 900 the screen ends at 703.125, so this bar starts at 704.125 and is 195.875
    // wide.
    const Rect after = sideBars ? Rect{screen.xMax() + 1.0f, 0.0f, w - screen.xMax() - 1.0f, h}
                                : Rect{0.0f, screen.yMax() + 1.0f, w, h - screen.yMax() - 1.0f};
    // An empty rectangle would make the shares below meaningless, and would mean that the screen
    // fills the window.
    ASSERT_GT(before.width * before.height, 0.0f);
    ASSERT_GT(after.width * after.height, 0.0f);
    const platform::Color bars = platform::Palette::Get("letterbox");
    EXPECT_GT(image.ShareNear(before, bars, 3), 0.99f);
    EXPECT_GT(image.ShareNear(after, bars, 3), 0.99f);
    // The counterpart to the two checks above: without it, a window filled with nothing but the
    // bar colour would pass them.
    EXPECT_LT(image.ShareNear(Inner(screen, 0.9f), bars, 3), 0.01f);
    const Rect money = Inner(game.ImageRect(std::string(HUD) + "/MoneyBar", image), 0.8f);
    EXPECT_GT(image.Share(money, Around(platform::Palette::Get("hud_money"))), 0.45f);
}

// One game per process: each window shape is its own case.
TEST(Screenshot, SquareWindowHasBarsLeftAndRight) {
    ExpectLetterboxed(900, 900);
}

// The screen keeps its full width of 540 and is 960 high, which leaves (1200 - 960) / 2 = 120 rows
// for each bar.
TEST(Screenshot, TallWindowHasBarsAboveAndBelow) {
    ExpectLetterboxed(540, 1200);
}

// Mean colour of a rectangle of the picture, 0..255 per channel.
std::array<float, 3> MeanColour(const Image& image, Rect r) {
    std::array<float, 3> sum{};
    int n = 0;
    image.ShareWhere(r, [&](const unsigned char* p) {
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        ++n;
        return true;
    });
    for (float& c : sum) c /= static_cast<float>(std::max(n, 1));
    return sum;
}

TEST(Screenshot, UpgradeButtonShowsWhetherTheBankCoversItsPrice) {
    RunningGame game(540, 960, /*tutorialsDone=*/true);
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    ASSERT_NE(continent, nullptr);
    const std::string face = "Canvas/Main/PassageUpgradeSlots/Duration/PriceFace";
    auto* price = testsupport::Node(face + "/Price")->GetComponent<platform::ui::Text>();
    ASSERT_NE(price, nullptr);
    ASSERT_EQ(price->text(), "$ 150.00") << "the fixture's SPEED price changed";
    std::array<std::array<float, 3>, 2> looks{};
    std::array<float, 2> goldShare{};
    const std::array<double, 2> money{59.0, 150.0};
    const HsvRange gold = Around(platform::Palette::Get("hud_money"));
    for (std::size_t i = 0; i < money.size(); ++i) {
        continent->ContinentDataController().SetMoney(money[i]);
        const Image image = game.Capture();
        const Rect r = Inner(game.ImageRect(face, image), 0.8f);
        looks[i] = MeanColour(image, r);
        goldShare[i] = image.Share(r, gold);
    }
    float distance = 0.0f;
    for (int c = 0; c < 3; ++c) distance += std::abs(looks[0][c] - looks[1][c]);
    EXPECT_GT(distance, 60.0f) << "SPEED at $150 looks the same with $59 and $150 in the bank";
    // The affordable face keeps the money colour of the HUD; the other one has none of it.
    EXPECT_GT(goldShare[1], 0.4f);
    EXPECT_LT(goldShare[0], 0.05f);
}

// Every visible label of a UI tree, with the rectangle its run is drawn in (device pixels):
// shrink-to-fit applied as the canvas draws it, then the alignment.
struct DrawnLabel {
    std::string path;
    std::string text;
    Rect box;   // the label's own rect
    Rect drawn; // where its glyphs go
    const platform::GameObject* object;
};

void CollectLabels(const platform::GameObject& o, const std::string& path, float scale,
                   std::vector<DrawnLabel>& out) {
    if (!o.activeInHierarchy()) return;
    const auto* text = o.GetComponent<platform::ui::Text>();
    if (text != nullptr && text->isActiveAndEnabled() && !text->text().empty() &&
        text->DrawColor().a > 0.0f) {
        if (auto rect = platform::ui::NodeScreenRect(o)) {
            const platform::FontStyle style =
                text->bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
            float px = text->fontSize * scale;
            if (text->shrinkToFit) {
                const float w = platform::FontAtlas::MeasureWidth(text->text(), style, px);
                if (w > rect->width && w > 0.0f)
                    px = std::max(platform::ui::Text::MIN_FONT_SIZE * scale, px * rect->width / w);
            }
            const float width = platform::FontAtlas::MeasureWidth(text->text(), style, px);
            const float x = text->alignment == platform::ui::Text::Alignment::Left ? rect->x
                            : text->alignment == platform::ui::Text::Alignment::Right
                                ? rect->xMax() - width
                                : rect->center().x - width * 0.5f;
            out.push_back({path, text->text(), *rect, {x, rect->y, width, rect->height}, &o});
        }
    }
    for (const platform::Transform* child : o.transform().children())
        CollectLabels(child->gameObject(), path + "/" + child->gameObject().name(), scale, out);
}

// Labels run inside their rect (shrink-to-fit labels always; fixed-size ones by a pixel of
// slack) and never off the screen.
void ExpectLabelsFit(const std::string& root) {
    SCOPED_TRACE(root);
    const platform::GameObject* node = testsupport::Node(root);
    ASSERT_NE(node, nullptr);
    const platform::DeviceScreen screen = platform::Display::Screen();
    const float scale = static_cast<float>(screen.width) / 1080.0f;
    std::vector<DrawnLabel> labels;
    CollectLabels(*node, root, scale, labels);
    EXPECT_FALSE(labels.empty());
    for (const DrawnLabel& l : labels) {
        SCOPED_TRACE(l.path + " \"" + l.text + "\"");
        EXPECT_GE(l.drawn.x, l.box.x - 1.0f);
        EXPECT_LE(l.drawn.xMax(), l.box.xMax() + 1.0f);
        EXPECT_GE(l.drawn.x, 0.0f);
        EXPECT_LE(l.drawn.xMax(), static_cast<float>(screen.width));
        // An icon beside the label may touch its rect but not the run itself; a plate behind
        // it holds the whole run.
        const platform::Transform* parent = l.object->transform().parent();
        if (parent == nullptr) continue;
        for (const platform::Transform* sibling : parent->children()) {
            const platform::GameObject& other = sibling->gameObject();
            if (&other == l.object || !other.activeInHierarchy() ||
                other.GetComponent<platform::ui::Image>() == nullptr)
                continue;
            const auto r = platform::ui::NodeScreenRect(other);
            if (!r) continue;
            const bool holds = r->x <= l.drawn.x && r->xMax() >= l.drawn.xMax() &&
                               r->y <= l.drawn.y && r->yMax() >= l.drawn.yMax();
            const bool apart = r->xMax() <= l.drawn.x || r->x >= l.drawn.xMax() ||
                               r->yMax() <= l.drawn.y || r->y >= l.drawn.yMax();
            EXPECT_TRUE(holds || apart) << "covered in part by " << other.name();
        }
    }
}

TEST(Screenshot, HudAndPopupLabelsStayInsideTheirRects) {
    RunningGame game(540, 960);
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    // A long amount in the money bar and on the buttons, as a later game shows them.
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    ASSERT_NE(continent, nullptr);
    continent->ContinentDataController().SetMoney(888888888.0);
    game.Capture();
    ExpectLabelsFit("Canvas/Main");
    Modules::UI::UI::Instance()->Open(Modules::UI::PanelIds::LvlUpPopup);
    game.Capture();
    ExpectLabelsFit("Canvas/LvlUpPopup");
}

} // namespace
