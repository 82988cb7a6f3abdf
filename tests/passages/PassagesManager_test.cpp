// The passage scenes of the continent map in the running game: slots and neighbours, the
// current passage with nothing or a later passage bought, the teardown that pays an unloading
// cut short exactly once, navigation through the camera, and a purchase that starts a boat
// whose deliveries reach the continent.
#include "passages/MapGameHarness.h"

#include "core/GameEvents.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageTimeScaleController.h"
#include "transport/TransportRecieveMoneyController.h"
#include "ui/CameraController.h"
#include "ui/GameScreen.h"

using maptest::MapGameTest;

namespace {

// The continent map runs inside the whole game, and each test compares the passage scenes with the
// continent's own runtime data for the same passages. Tests start the game, change records or
// raise the events that screens and navigation use, advance frames, and then read the current
// passage, the camera and the money. Reloading the map replaces its scenes, so scenes are looked
// up by id afterwards, while the runtime data outlives them and keeps its references. Deliveries
// are followed through an observer, whose totals must agree with the continent's balance.
class PassagesManagerTest : public MapGameTest {};

// Looks only at components on the map scene's root objects. The result is null when the map is not
// loaded or no root carries a camera controller, so callers assert on it before use.
CameraController* Camera() {
    auto* scene = platform::SceneManager::GetSceneByName(PassagesManager::CONTINENT_MAP_SCENE);
    if (scene == nullptr) return nullptr;
    for (platform::GameObject* root : scene->GetRootGameObjects())
        if (auto* c = root->GetComponent<CameraController>()) return c;
    return nullptr;
}

} // namespace

TEST_F(PassagesManagerTest, FreshMapBuildsDisplayedPassagesAtSlotsChainedInOrder) {
    SkipTutorials();
    StartGame();
    const auto& created = PassagesManager::CreatedPassages();
    ASSERT_EQ(created.size(), Continent().ActivePassages().size());
    ASSERT_GE(created.size(), 2u);
    for (std::size_t i = 0; i < created.size(); ++i) {
        EXPECT_EQ(created[i]->PassageId(),
                  Continent().ActivePassages()[i]->PassageSettings().PassageId());
        EXPECT_FLOAT_EQ(created[i]->PassagePosition().x, 14.0f * static_cast<float>(i));
        // The chain ends in null on both sides: the first scene has no previous one and the last
        // has no next one.
        EXPECT_EQ(created[i]->_previousPassage, i ? created[i - 1] : nullptr);
        EXPECT_EQ(created[i]->_nextPassage, i + 1 < created.size() ? created[i + 1] : nullptr);
        EXPECT_EQ(created[i]->GetPassageComponent(), Continent().ActivePassages()[i]);
    }
    // passage_1 is bought with its first ferry slot; passage_2 waits locked and empty.
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), Scene("passage_1"));
    EXPECT_TRUE(Scene("passage_1")->IsActivated());
    EXPECT_EQ(Scene("passage_1")->Transports().size(), 1u);
    EXPECT_FALSE(Scene("passage_2")->IsActivated());
    EXPECT_TRUE(Scene("passage_2")->Transports().empty());
    // Buying a vehicle slot puts its vehicle into the scene at once.
    TransportDataController* second = Runtime("passage_1").TransportDataControllers().at(1).get();
    second->Upgrade();
    EXPECT_EQ(Scene("passage_1")->Transports().size(), 2u);
    // The scene's new vehicle must point at the very data object that was upgraded, so later
    // upgrades and deliveries concern the same slot.
    EXPECT_EQ(Scene("passage_1")->Transports().back()->TransportData(), second);
}

TEST_F(PassagesManagerTest, CurrentPassageIsTheLastWokenSceneOrTheFirstAndNoneAfterTheMap) {
    StartGame();
    PassageComponent& p1 = Runtime("passage_1");
    PassageComponent& p2 = Runtime("passage_2");
    // Reveal passage_3 (shown once passage_2 is bought), then leave passage_2 unbought.
    p2.Passage().IsBought = true;
    // Once revealed, passage_3 stays in the continent's list even when a row marks passage_2 as
    // not bought, which is why every row expects three scenes.
    Continent().CheckPassages();
    ASSERT_NE(Continent().FindPassage("passage_3"), nullptr);
    PassageComponent& p3 = Runtime("passage_3");
    struct Case {
        const char* name;
        bool bought1, bought2, bought3;
        const char* current;
    } cases[] = {
        {"nothing bought", false, false, false, "passage_1"},
        {"passage_3 bought, passage_2 not", true, false, true, "passage_3"},
        {"first two bought", true, true, false, "passage_2"},
    };
    // The last bought passage wins even across a gap: with 1 and 3 bought the current one is
    // passage_3. With nothing bought the choice falls back to the first.
    for (const Case& c : cases) {
        p1.Passage().IsBought = c.bought1;
        p2.Passage().IsBought = c.bought2;
        p3.Passage().IsBought = c.bought3;
        // Cleared just before the reload, so the front entry belongs to the teardown of the old
        // map and the back entry to the finished new one.
        currentChanges.clear();
        ReloadMap();
        ASSERT_EQ(PassagesManager::CreatedPassages().size(), 3u) << c.name;
        EXPECT_EQ(PassagesManager::CurrentActivePassage(), Scene(c.current)) << c.name;
        ASSERT_FALSE(currentChanges.empty()) << c.name;
        EXPECT_EQ(currentChanges.front(), nullptr) << c.name << ": the old map went first";
        EXPECT_EQ(currentChanges.back(), Scene(c.current)) << c.name;
    }
    currentChanges.clear();
    UnloadMap();
    EXPECT_TRUE(PassagesManager::CreatedPassages().empty());
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), nullptr);
    // Three scenes go away, yet listeners hear one change to null and not one per scene.
    ASSERT_EQ(currentChanges.size(), 1u);
    EXPECT_EQ(currentChanges.front(), nullptr);
    // Taps with no map reach no scene.
    GameScreen::OnTapButtonClicked.Raise();
    Seconds(1.0);
}

TEST_F(PassagesManagerTest, LeavingTheMapMidUnloadingPaysDeliveredItemsOnce) {
    SkipTutorials();
    StartGame();
    ActivePassageComponent* scene = Scene("passage_1");
    ASSERT_NE(scene, nullptr);
    auto* income = scene->Transports().front()->GetComponent<TransportRecieveMoneyController>();
    ASSERT_NE(income, nullptr);
    // Run until the ferry has delivered part of an unloading.
    const double startMoney = Money();
    const double startExp = Continent().Record().RemainingExp;
    // Stops at the first frame with an item in the open label, so the unloading is cut while money
    // is pending. The limit is 60 * 120 = 7200 frames, two minutes at 60 frames a second.
    for (int frame = 0; frame < 60 * 120 && income->ItemsInLabel() < 1; ++frame) engine->RunFrame();
    ASSERT_GE(income->ItemsInLabel(), 1) << "no unloading within two minutes";
    const std::size_t itemsBefore = observer.items.size();
    const std::size_t labelsBefore = observer.labels.size();
    UnloadMap();
    ASSERT_EQ(observer.labels.size(), labelsBefore + 1) << "the open label is credited once";
    // Leaving the map closes the label but delivers no further items: what was still on board is
    // not paid for.
    EXPECT_EQ(observer.items.size(), itemsBefore);
    double priced = 0.0;
    for (const auto& item : observer.items) priced += item.price;
    const double credited = observer.Credited("passage_1");
    // The credited sum must equal the prices of the delivered items. Crediting the label both at
    // teardown and on its normal path would make it larger.
    EXPECT_DOUBLE_EQ(credited, priced);
    EXPECT_DOUBLE_EQ(Money() - startMoney, credited);
    const PassageSettings& settings = Runtime("passage_1").PassageSettings();
    ASSERT_LE(settings.LevelStartInclude(), Continent().Record().Level);
    // RemainingExp counts down, so the gain is the start value minus the present one. The
    // tolerance scales with the amount, since the subtraction loses some precision.
    EXPECT_NEAR(startExp - Continent().Record().RemainingExp, credited * settings.MoneyToExpCoeff(),
                1e-9 * credited);
    // Nothing more arrives: no scene, and the continent is still the one on screen.
    const double after = Money();
    Seconds(20.0);
    EXPECT_EQ(Money(), after);
    EXPECT_EQ(observer.labels.size(), labelsBefore + 1);
}

TEST_F(PassagesManagerTest, CameraPositionPicksTheNearestSceneAndNavigationMovesTheCamera) {
    SkipTutorials();
    StartGame();
    CameraController* camera = Camera();
    ASSERT_NE(camera, nullptr);
    auto settle = [&] {
        // Waits at most 600 frames, ten seconds at 60 frames a second, so a camera that does not
        // come to rest fails the test instead of hanging it.
        for (int i = 0; i < 600 && camera->IsMoving(); ++i) engine->RunFrame();
        ASSERT_FALSE(camera->IsMoving());
    };
    settle();
    ActivePassageComponent* first = Scene("passage_1");
    ActivePassageComponent* second = Scene("passage_2");
    struct Case {
        float x;
        ActivePassageComponent* expected;
    } cases[] = {{13.0f, second}, {7.0f, first}, {7.0001f, second}, {-5.0f, first}};
    for (const Case& c : cases) {
        camera->SetPositionProperty({c.x, 0.0f, 0.0f});
        EXPECT_EQ(PassagesManager::CurrentActivePassage(), c.expected) << "x = " << c.x;
    }
    // From the first scene there is no previous one.
    GameEvents::OnMovePreviousPassage.Raise();
    settle();
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), first);
    // With no previous scene the request is ignored altogether: the camera stays at -5 and is not
    // pulled back to the first slot at 0.
    EXPECT_FLOAT_EQ(camera->Position().x, -5.0f);
    GameEvents::OnMoveNextPassage.Raise();
    EXPECT_TRUE(camera->IsMoving());
    settle();
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), second);
    EXPECT_FLOAT_EQ(camera->Position().x, 14.0f);
    GameEvents::OnMoveToPassage.Raise("passage_1");
    settle();
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), first);
    GameEvents::OnSetCameraToPassagePosition.Raise("passage_2");
    // Unlike the move events, this one places the camera at once, so the position is checked
    // without running a frame.
    EXPECT_FLOAT_EQ(camera->Position().x, 14.0f);
}

TEST_F(PassagesManagerTest, BuyingTheNextPassageStartsItsBoatAndItsDeliveriesReachTheContinent) {
    SkipTutorials();
    StartGame();
    PassageComponent& p2 = Runtime("passage_2");
    const int unlockLevel = p2.PassageSettings().LevelToUnlock();
    Continent().Record().Level = std::max(unlockLevel, 1);
    Continent().ContinentDataController().SetMoney(p2.PassageSettings().Price() + 1.0);
    ASSERT_TRUE(p2.Buy());
    ActivePassageComponent* scene = Scene("passage_2");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsActivated());
    ASSERT_FALSE(scene->Transports().empty());
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), scene);
    // Taken after the purchase, so the price paid does not enter the difference.
    const double start = Money();
    Seconds(180.0);
    EXPECT_GT(observer.Credited("passage_2"), 0.0) << "the boat delivers";
    // The first passage keeps earning during these three minutes, so the balance must grow by the
    // credits of both passages together.
    EXPECT_DOUBLE_EQ(Money() - start,
                     observer.Credited("passage_1") + observer.Credited("passage_2"));
    // A passage with a scene on the map earns through its vehicles. Passive income running beside
    // them would pay for the same passage twice.
    for (const auto& runtime : Continent().ActivePassages())
        EXPECT_FALSE(runtime->IsPassiveRunning()) << runtime->PassageSettings().PassageId();
}

TEST_F(PassagesManagerTest, ScreenTapsSpeedOnlyTheCurrentPassageAndALeftSwipeGoesToTheNext) {
    SkipTutorials();
    StartGame();
    CameraController* camera = Camera();
    ASSERT_NE(camera, nullptr);
    // The start of the game may leave the camera in motion, and the current passage follows its
    // position, so the taps wait until it rests.
    for (int i = 0; i < 600 && camera->IsMoving(); ++i) engine->RunFrame();
    auto factorOf = [](const char* id) {
        return Scene(id)
            ->gameObject()
            .GetComponent<PassageTimeScaleController>()
            ->CurrentTimeScaleFactor();
    };
    // The crowd and the ferry's movement listen to passage_1's factor.
    EXPECT_GE(Scene("passage_1")
                  ->gameObject()
                  .GetComponent<PassageTimeScaleController>()
                  ->ConsumerCount(),
              2u);
    for (int i = 0; i < 12; ++i) GameScreen::OnTapButtonClicked.Raise();
    EXPECT_FLOAT_EQ(factorOf("passage_1"), 1.0f);
    EXPECT_EQ(factorOf("passage_2"), 0.0f);
    // Two frames past the 2 s slide, because the factor is sure to be exactly zero only in the
    // first frame after its time.
    Seconds(2.0 + 2.0 / 60.0);
    EXPECT_EQ(factorOf("passage_1"), 0.0f);

    // 400 reference pixels to the left, past the authored threshold: the next passage.
    platform::ui::PointerEventData drag;
    // The swipe needs the whole sequence of begin, drag and end. The finger goes from x = 700 to
    // 300, and moving left brings in the passage on the right.
    drag.position = {700.0f, 900.0f};
    GameScreen::OnScreenBeginDrag.Raise(drag);
    drag.position = {300.0f, 900.0f};
    GameScreen::OnScreenDrag.Raise(drag);
    GameScreen::OnScreenEndDrag.Raise(drag);
    ASSERT_TRUE(camera->IsMoving());
    for (int i = 0; i < 600 && camera->IsMoving(); ++i) engine->RunFrame();
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), Scene("passage_2"));
    GameScreen::OnTapButtonClicked.Raise();
    // The same tap event now reaches the second scene's controller, one step of 0.1, while the
    // first stays at zero although its scene still exists.
    EXPECT_NEAR(factorOf("passage_2"), 0.1f, 1e-6f);
    EXPECT_EQ(factorOf("passage_1"), 0.0f);
}
