// Screenshot checks of the booster HUD and the doubloon chests, drawn by the real renderer on
// the offscreen driver from a fresh game with the tutorials done: a minute in, the first offer
// with its ring and the four chests (as boosters-chests.png); an accepted Income2X with its
// countdown button (as booster-button.png). Rectangles come from the HUD's layout and from the
// chests' tap boxes projected through the scene camera.
#include "ScreenImage.h"

#include "app/GameScenes.h"
#include "boosters/ContinentBoosterProposal.h"
#include "boosters/hud/BoosterPanels.h"
#include "boosters/hud/GUIBoosterController.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "events/DoubloonsGenerator.h"
#include "platform/app.h"
#include "platform/camera.h"
#include "platform/desktop/desktop.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/ui/image.h"
#include "platform/ui/node_path.h"
#include "platform/ui/text.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "tutorial/TutorialID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using platform::Rect;
using screentest::Around;
using screentest::DeviceToImage;
using screentest::Image;
using screentest::Inner;

constexpr const char* SLOTS = "Canvas/Main/BoosterSlots";

// A fresh game as `quavelo --skip-tutorials --screenshot` starts it, kept alive so the test can
// read its layout and its scene.
class BoosterShotGame {
public:
    BoosterShotGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Log::SetQuiet(true);
        const std::string data = testsupport::MakeScratchFolder();
        platform::Application::SetPersistentDataPath(data);
        for (std::string_view name : TUTORIAL_ID_NAMES)
            Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
        platform::Display::SetScreen({});
        platform::WindowOptions options;
        options.width = 540;
        options.height = 960;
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
                DoubloonsGenerator::AddTo(*s);
            }
        });
        platform::SceneManager::LoadScene("Loading");
        for (int i = 0; i < 2000 && !started; ++i) engine->RunFrame();
        EXPECT_TRUE(started) << "the game never started";
    }

    ~BoosterShotGame() {
        GameEvents::OnGameStarted.Remove(this, "shot");
        platform::SceneManager::sceneLoaded.Remove(this, "shot");
        if (engine) engine->Shutdown();
        engine.reset();
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }

    Image Capture() {
        engine->RunFrame();
        renderer->DrawFrame();
        Image image;
        auto r = renderer->ReadPixels(image.rgba, image.width, image.height);
        EXPECT_TRUE(r.ok()) << r.error();
        return image;
    }

    Rect UiRect(const std::string& path, const Image& image) const {
        return DeviceToImage(testsupport::NodeScreenRect(path), platform::Display::Screen(), image);
    }

    // The picture rectangle around a scene object's tap box, all eight corners projected.
    static Rect ProjectedRect(const platform::GameObject& object, const Image& image) {
        const auto* collider = object.GetComponent<platform::physics::Collider>();
        const platform::Camera* camera = platform::Camera::main();
        if (collider == nullptr || camera == nullptr) {
            ADD_FAILURE() << object.name() << ": no tap box or no scene camera";
            return {};
        }
        const auto bounds = collider->WorldBounds();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 e = bounds.extents;
            const platform::Vector3 p =
                bounds.center + platform::Vector3((corner & 1) ? e.x : -e.x,
                                                  (corner & 2) ? e.y : -e.y,
                                                  (corner & 4) ? e.z : -e.z);
            const platform::Vector3 s = camera->WorldToScreenPoint(p);
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
        return DeviceToImage({x0, y0, x1 - x0, y1 - y0}, platform::Display::Screen(), image);
    }

    std::string error;
    platform::RenderBackend* renderer = nullptr;
    std::unique_ptr<platform::Engine> engine;
    bool started = false;
};

// The chest model's yellow bands, its wood and its dark lid, with room for the lighting.
bool IsBand(const unsigned char* p) {
    static const auto bands = Around(platform::Palette::Get("cabin_yellow"), 12.0f, 0.2f);
    return bands.Contains(screentest::ToHsv(p));
}
bool IsChestColour(const unsigned char* p) {
    static const auto wood = Around(platform::Palette::Get("wood"), 12.0f, 0.2f);
    static const auto dark = Around(platform::Palette::Get("wood_dark"), 12.0f, 0.2f);
    const screentest::Hsv c = screentest::ToHsv(p);
    return wood.Contains(c) || dark.Contains(c) || IsBand(p);
}

bool White(const unsigned char* p) {
    const screentest::Hsv c = screentest::ToHsv(p);
    return c.s < 0.15f && c.v > 0.85f;
}

TEST(Screenshot, BoosterHudAndChests) {
    BoosterShotGame game;
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    // The first offer falls due a minute after the continent map opened, when the chests show.
    platform::GameObject* generatorNode = testsupport::Node("DoubloonsGenerator");
    ASSERT_NE(generatorNode, nullptr);
    auto* generator = generatorNode->GetComponent<DoubloonsGenerator>();
    ASSERT_NE(generator, nullptr);
    auto* hud = testsupport::Node(SLOTS)->GetComponent<Booster::GUIBoosterController>();
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < 4000 && !(generator->ShownCount() == 4 && hud->IsStarted()); ++i)
        game.engine->RunFrame();
    ASSERT_EQ(generator->ShownCount(), 4);
    ASSERT_TRUE(hud->IsStarted());
    game.engine->RunFrames(60);
    const Image image = game.Capture();

    // Every chest's wood inside its projected tap box, and none there once the chests are hidden.
    std::vector<Rect> boxes;
    for (const auto& ref : generator->_doubloonsChests) {
        DoubloonsChest* chest = ref.Get();
        ASSERT_NE(chest, nullptr);
        SCOPED_TRACE(chest->gameObject().name());
        ASSERT_TRUE(chest->IsShown());
        const Rect box = BoosterShotGame::ProjectedRect(chest->gameObject(), image);
        EXPECT_GT(box.width, 10.0f);
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.xMax(), static_cast<float>(image.width));
        EXPECT_GT(image.ShareWhere(Inner(box, 0.7f), IsChestColour), 0.3f);
        // The yellow bands: no pier or sand has them.
        EXPECT_GT(image.ShareWhere(Inner(box, 0.7f), IsBand), 0.03f);
        boxes.push_back(box);
    }

    // The offer: the proposed kind's sprite in the icon (white on the dark disc), the ring.
    const ContinentComponent* continent = ContinentsController::CurrentContinent();
    ASSERT_NE(continent, nullptr);
    const auto* proposal = continent->gameObject().GetComponent<ContinentBoosterProposal>();
    ASSERT_NE(proposal->ReadyToShowSettings(), nullptr);
    auto* icon = testsupport::Node(std::string(SLOTS) + "/Proposal/Icon")
                     ->GetComponent<platform::ui::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, proposal->ReadyToShowSettings()->_iconSprite);
    const Rect iconRect = game.UiRect(std::string(SLOTS) + "/Proposal/Icon", image);
    EXPECT_GT(image.ShareWhere(Inner(iconRect, 0.3f), White), 0.8f) << icon->sprite;
    const float iconWhite = image.ShareWhere(iconRect, White);
    EXPECT_GT(iconWhite, 0.2f);
    EXPECT_LT(iconWhite, 0.8f) << "a sprite, not a white square";
    const Rect ring = game.UiRect(std::string(SLOTS) + "/Proposal", image);
    EXPECT_GT(image.Share(ring, Around(platform::Palette::Get("hud_money"))), 0.1f);
    // The doubloon counter beside the top bar.
    const Rect counter = game.UiRect("Canvas/Main/TopBar/DoubloonBar/Count", image);
    EXPECT_GT(image.ShareWhere(counter, White), 0.01f);

    // The same picture with the chests and the icon hidden has neither.
    for (const auto& ref : generator->_doubloonsChests) ref.Get()->Hide();
    icon->SetEnabled(false);
    const Image without = game.Capture();
    // A pier may stand behind a chest: what counts is the chest's colour where it was drawn.
    for (const Rect& box : boxes) {
        const Rect r = Inner(box, 0.7f);
        const float drawn = image.ShareWhere(r, [&](const unsigned char* p) {
            const std::size_t at = static_cast<std::size_t>(p - image.rgba.data());
            const unsigned char* q = without.rgba.data() + at;
            return IsChestColour(p) && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]);
        });
        EXPECT_GT(drawn, 0.25f) << "chest at " << box.x << "," << box.y;
    }
    EXPECT_LT(without.ShareWhere(Inner(iconRect, 0.3f), White), 0.05f);
}

TEST(Screenshot, BoosterButton) {
    BoosterShotGame game;
    ASSERT_NE(game.renderer, nullptr) << "no GL context: " << game.error;
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    ASSERT_NE(continent, nullptr);
    // What the development control, the icon, and the accept after a granted video do.
    continent->gameObject().GetComponent<ContinentBoosterProposal>()->ForceProposal(
        BoosterType::Income2X);
    game.engine->RunFrames(10);
    ASSERT_TRUE(
        Booster::GrantBooster(platform::Ref<ContinentComponent>(continent), BoosterType::Income2X));
    game.engine->RunFrames(40);
    Image image = game.Capture();

    const std::string button = std::string(SLOTS) + "/Income2X";
    auto* label = testsupport::Node(button + "/Timer")->GetComponent<platform::ui::Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(testsupport::Node(button)->activeInHierarchy());
    EXPECT_EQ(label->text().substr(0, 4), "04:5");
    const Rect timer = game.UiRect(button + "/Timer", image);
    EXPECT_GT(image.ShareWhere(timer, White), 0.05f) << "\"" << label->text() << "\"";
    EXPECT_GT(image.Share(Inner(game.UiRect(button, image), 0.9f),
                          Around(platform::Palette::Get("#3FB54A"))),
              0.3f);

    label->SetText("");
    image = game.Capture();
    EXPECT_LT(image.ShareWhere(timer, White), 0.01f) << "white pixels without text";
}

} // namespace
