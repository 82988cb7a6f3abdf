// The lighthouse: its levels, prices and income multiplier, the model it shows after the
// purchase and after each stage change (one pending swap, none once the scene is gone), trip
// income reading its profit, and the screen's listener kept to the open screen.
#include "HousesWorld.h"

#include "economy/BalanceSettings.h"
#include "passages/PassageIncomeSources.h"
#include "passages/house_screens/PassageHouseLighthouseScreen.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/transform.h"

using housetest::HousesWorld;
using Lighthouse = HousesWorld;

namespace {
// Level by level up to `level`, through the controller.
void UpgradeTo(PassageLightHouseDataController& data, int level) {
    while (data.CurrentLevel() < level) data.Upgrade();
}
} // namespace

// The rows share one controller that is not reset between them, so they must stay in ascending
// level order: UpgradeTo does nothing for a level that has already been passed.
TEST_F(Lighthouse, LevelsPricesStagesAndProfit) {
    PassageLightHouseDataController& data = LighthouseData();
    const auto& settings = data.LighthouseSettings();
    const auto& prices = settings.UpgradebleInfo().GeneralUpgradePriceSettings();
    // Read from the settings, like the rise below, so the expected figures follow a change of
    // balance; only the stage levels and the price factors are fixed in the table.
    const double balance =
        Balance::Settings().Passage(housetest::PASSAGE, Quavelo::PassageEntity::LightHouseUpgrade);
    const double rise = settings.UpgradebleInfo().LeveUPIncomeRise();
    // Authored stages of passage_1 start at 1, 10, 25 and 40; the cap is 20.
    struct Case {
        int level;
        // Stays at 1 up to level 1, then gains one rise for each level after the first, so level 9
        // gives 1 + 8 × rise.
        double profit;
        // Multiplies the list price: 3 at level 9, whose next step reaches the stage at 10, and 2
        // in the other rows, level 0 included although its next step is an evolve step too.
        double factor;
        // True when the very next level starts a stage, as 0 → 1 and 9 → 10 do.
        bool evolve;
        // Counts the stages reached: 0 before the purchase, 1 from level 1 and 2 from level 10.
        int elolve;
        // At level 10 this already points on to 25, although the cap of 20 lies below that stage.
        int nextEvolve;
    };
    const Case cases[] = {
        {0, 1.0, 2.0, true, 0, 1},
        {1, 1.0, 2.0, false, 1, 10},
        {3, 1.0 + 2 * rise, 2.0, false, 1, 10},
        {9, 1.0 + 8 * rise, 3.0, true, 1, 10},
        {10, 1.0 + 9 * rise, 2.0, false, 2, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UpgradeTo(data, c.level);
        EXPECT_DOUBLE_EQ(data.Profit(), c.profit);
        EXPECT_DOUBLE_EQ(data.Price(), prices.GetUpgradePrice(c.level) * balance * c.factor);
        EXPECT_EQ(data.IsEvolve(), c.evolve);
        EXPECT_EQ(data.ElolveLevel(), c.elolve);
        EXPECT_EQ(data.NextEvolveLevel(), c.nextEvolve);
        // An evolve step is offered without the money; a plain level only with it.
        EXPECT_EQ(data.UpgradeAvailable(0.0, 1), c.evolve);
        EXPECT_TRUE(data.UpgradeAvailable(data.Price(), 1));
    }
    UpgradeTo(data, data.MaxLevel());
    // At the cap no amount of money opens another level.
    EXPECT_FALSE(data.UpgradeAvailable(1e300, 48));
}

TEST_F(Lighthouse, PurchaseShowsTheFirstModelAtOnceWithoutTheEffect) {
    ReachLevel(6);
    auto* house =
        dynamic_cast<ActiveLighthouseComponent*>(House(PassageHouseIds::HOUSE_LIGHTHOUSE));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->CreatedVisual(), nullptr);
    int visuals = 0;
    // The callback writes to a local by reference, so it has to be removed before the test
    // returns.
    house->OnVisualUpdated.Add(this, "v", [&] { ++visuals; });
    SetMoney(HouseData(PassageHouseIds::HOUSE_LIGHTHOUSE).BuyPrice());
    // Buys through the building's own touch detector with exactly the price in hand; the later
    // tests call OnTryBought directly.
    TapTouch(Prop<HouseObjectUnlocked>(*house)->_touchDetector);
    EXPECT_EQ(LighthouseData().CurrentLevel(), 1);
    ASSERT_NE(house->CreatedVisual(), nullptr);
    EXPECT_EQ(house->CurrentInfo(), LighthouseData().CurrentUpgradeInfo());
    EXPECT_EQ(house->CurrentInfo()->Level, 1);
    // The model must hang directly under the house's object transform, which the child counts in
    // the next test rely on.
    EXPECT_EQ(&house->CreatedVisual()->transform().parent()->gameObject(),
              &house->ObjectTransform()->gameObject());
    // The first stage's authored model.
    auto* renderer = house->CreatedVisual()->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, platform::Models::Get("lighthouse"));
    // Without this check, two null meshes would satisfy the comparison above.
    EXPECT_NE(renderer->mesh, nullptr);
    EXPECT_EQ(house->ImproveEffectsPlayed(), 0);
    EXPECT_EQ(visuals, 1);
    house->OnVisualUpdated.Remove(this, "v");
}

TEST_F(Lighthouse, StageChangesSwapTheModelOnceHalfASecondLater) {
    ReachLevel(6);
    auto* house =
        dynamic_cast<ActiveLighthouseComponent*>(House(PassageHouseIds::HOUSE_LIGHTHOUSE));
    ASSERT_NE(house, nullptr);
    SetMoney(HouseData(PassageHouseIds::HOUSE_LIGHTHOUSE).BuyPrice());
    house->OnTryBought();
    platform::GameObject* first = house->CreatedVisual();
    ASSERT_NE(first, nullptr);
    int visuals = 0;
    // Added after the purchase, so the first model is not counted and the counter sees swaps
    // alone.
    house->OnVisualUpdated.Add(this, "v", [&] { ++visuals; });

    // Two stage changes inside one wait: 10, then 25 (levelled past the authored cap of 20 on
    // purpose; Upgrade leaves the cap to its callers).
    PassageLightHouseDataController& data = LighthouseData();
    UpgradeTo(data, 10);
    // Leaves the first wait running, so the change to 25 falls inside it.
    Seconds(0.2);
    UpgradeTo(data, 25);
    ASSERT_EQ(data.CurrentUpgradeInfo()->Level, 25);
    const int lastStage = 25;
    // The effect plays at once for each stage change, while the model waits: two effects here, but
    // a single swap.
    EXPECT_EQ(house->ImproveEffectsPlayed(), 2);
    EXPECT_EQ(house->CreatedVisual(), first);
    // Now 0.45 s after the first change and 0.25 s after the second, still short of the half
    // second.
    Seconds(0.25);
    EXPECT_EQ(house->CreatedVisual(), first);
    EXPECT_EQ(visuals, 0);
    // At 0.55 s the swap has run. The wait counts from the first change; had the second restarted
    // it, the swap would come only at 0.7 s.
    Seconds(0.1);
    ASSERT_NE(house->CreatedVisual(), first);
    EXPECT_EQ(visuals, 1);
    EXPECT_EQ(house->CurrentInfo()->Level, lastStage);
    // The model of the stage current when the swap ran, not of the first change.
    auto* renderer = house->CreatedVisual()->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, platform::Models::Get("lighthouse_3"));
    // The old model has to leave the hierarchy, or both would stand in the same place.
    EXPECT_EQ(house->ObjectTransform()->children().size(), 1u);
    // Nothing else is pending.
    Seconds(1.0);
    EXPECT_EQ(visuals, 1);
    EXPECT_EQ(house->ObjectTransform()->children().size(), 1u);
    house->OnVisualUpdated.Remove(this, "v");
}

TEST_F(Lighthouse, SceneGoneDuringTheWaitBuildsNothing) {
    ReachLevel(6);
    SetMoney(HouseData(PassageHouseIds::HOUSE_LIGHTHOUSE).BuyPrice());
    House(PassageHouseIds::HOUSE_LIGHTHOUSE)->OnTryBought();
    // Reaching the stage at 10 starts the wait, and the map is unloaded before any of it has
    // passed.
    UpgradeTo(LighthouseData(), 10);
    UnloadMap();
    Seconds(1.0);
    // The map comes back with the current stage at once.
    platform::SceneManager::LoadScene(PassagesManager::CONTINENT_MAP_SCENE);
    engine->RunFrame();
    // Looked up anew, because the house of the unloaded scene went with it; the level lives in the
    // data controller and survives.
    auto* house =
        dynamic_cast<ActiveLighthouseComponent*>(House(PassageHouseIds::HOUSE_LIGHTHOUSE));
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->CreatedVisual(), nullptr);
    EXPECT_EQ(house->CurrentInfo()->Level, 10);
    EXPECT_FALSE(house->IsSwapPending());
}

TEST_F(Lighthouse, TripIncomeReadsTheCurrentProfit) {
    ActivePassageComponent* scene = Scene(housetest::PASSAGE);
    ASSERT_NE(scene, nullptr);
    // Fetched once, before the upgrades, so the later checks show that the multiplier is worked
    // out on each call and not kept from level 0.
    ITripIncomeSources* sources = scene->Links().IncomeSources;
    ASSERT_NE(sources, nullptr);
    EXPECT_DOUBLE_EQ(sources->LightHouseMultiplier(), 1.0);
    UpgradeTo(LighthouseData(), 4);
    EXPECT_DOUBLE_EQ(sources->LightHouseMultiplier(), LighthouseData().Profit());
    // Guards against a rise of zero, with which the equality above would hold at 1.0 and prove
    // nothing.
    EXPECT_GT(sources->LightHouseMultiplier(), 1.0);
}

TEST_F(Lighthouse, ScreenListensOnlyWhileOpen) {
    using Modules::UI::PanelIds;
    ReachLevel(6);
    SetMoney(HouseData(PassageHouseIds::HOUSE_LIGHTHOUSE).BuyPrice());
    auto* house = House(PassageHouseIds::HOUSE_LIGHTHOUSE);
    house->OnTryBought();
    PassageLightHouseDataController& data = LighthouseData();
    // Taken as a baseline because other objects may listen too; the screen may add exactly one to
    // it.
    const std::size_t listenersClosed = data.OnUpgraded.Count();
    auto* building = Prop<HouseObjectBought>(*house);
    // Several rounds, since a listener left behind by closing would show as a count that grows.
    for (int i = 0; i < 3; ++i) {
        TapTouch(building->_touchDetecter);
        engine->RunFrame();
        ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::PassageHouseLightHouse));
        EXPECT_EQ(data.OnUpgraded.Count(), listenersClosed + 1);
        Modules::UI::UI::Instance()->Open(PanelIds::Main);
        engine->RunFrame();
        EXPECT_EQ(data.OnUpgraded.Count(), listenersClosed);
    }
    TapTouch(building->_touchDetecter);
    engine->RunFrame();
    auto* screen = OpenScreen<PassageHouseLighthouseScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->CreatedVisual(), nullptr);
    platform::GameObject* firstPicture = screen->CreatedVisual();
    const int heard = screen->UpgradesHeard();
    UpgradeTo(data, 10);
    // Levels 1 to 10 are nine upgrades, each heard once; a doubled listener would give 18.
    EXPECT_EQ(screen->UpgradesHeard(), heard + 9);
    data.Upgrade();
    EXPECT_EQ(screen->UpgradesHeard(), heard + 10);
    EXPECT_NE(screen->CreatedVisual(), firstPicture);
    // The info names the level its stage starts at, so it stays 10 although the lighthouse is now
    // at 11.
    EXPECT_EQ(screen->CurrentInfo()->Level, 10);
}
