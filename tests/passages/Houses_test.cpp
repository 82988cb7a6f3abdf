// Passage houses in the running game: the locked, for-sale and bought props, purchases that pay
// once however fast the taps come, the hangar's vehicle, the screens a bought house opens (and
// the tutorial lock that holds them), the pier marker, and the vehicle screen's item binding.
#include "HousesWorld.h"

#include "core/DoubleConverter.h"
#include "passages/ActiveHousePierComponent.h"
#include "passages/house_screens/PassageHousePierScreen.h"
#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "platform/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "ui/CameraController.h"
#include "ui/DataProvider.h"
#include "ui/HouseCameraFraming.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

using housetest::HousesWorld;
using Modules::Saves::Saves;
using Houses = HousesWorld;

namespace {
// Pairs a house id with the continent level at which its for-sale prop replaces the locked sign.
// The tests that buy houses loop over this table, so its row order is also their order of
// purchase.
struct SaleCase {
    const char* id;
    // Has to rise from row to row: the first test only ever raises the level and asserts that it
    // is still below the next row's value. With 2, 4, 6 the hangar is checked as locked at level
    // 2, right after the crew house was sold.
    int unlockLevel;
};
// The houses of passage_1 that start unbought, with their authored unlock levels.
const SaleCase SALE_CASES[] = {
    {PassageHouseIds::HOUSE_CREW, 2},
    {PassageHouseIds::HOUSE_HANGAR, 4},
    {PassageHouseIds::HOUSE_LIGHTHOUSE, 6},
};
} // namespace

// Runs all three houses through one game, so level and money carry over from one row to the next.
// Each row sets its own balance before every check and so does not depend on what the previous
// purchase left.
TEST_F(Houses, PropsGoFromLockedToForSaleToBought) {
    for (const SaleCase& c : SALE_CASES) {
        SCOPED_TRACE(c.id);
        ActiveHouseBaseComponent* house = House(c.id);
        ASSERT_NE(house, nullptr);
        // Prop() searches inactive children too, so all three components are found whichever of
        // them is on display. Shown() then tells them apart by the active flag of their own
        // object.
        auto* locked = Prop<HouseObjectLocked>(*house);
        auto* forSale = Prop<HouseObjectUnlocked>(*house);
        auto* bought = Prop<HouseObjectBought>(*house);
        ASSERT_TRUE(locked && forSale && bought);
        // Read once while the house is still locked and compared again after the level has risen,
        // so the checks below also need the price not to move with the level.
        const double price = HouseData(c.id).BuyPrice();
        ASSERT_GT(price, 0.0);

        // Below the unlock level, even with the money: only the sign.
        SetMoney(price * 10.0);
        // Guards the row order of SALE_CASES: if an earlier row had already raised the level this
        // far, the locked checks below would be meaningless.
        ASSERT_LT(Continent().Record().Level, c.unlockLevel);
        EXPECT_TRUE(Shown(locked));
        EXPECT_FALSE(Shown(forSale));
        EXPECT_FALSE(Shown(bought));
        EXPECT_EQ(LabelOf(*locked), "Level " + std::to_string(c.unlockLevel));

        // ReachLevel runs a frame after levelling up, but SetMoney does not. The checks that
        // follow SetMoney therefore need the prop to react to the balance change itself, without
        // waiting for the next frame.
        ReachLevel(c.unlockLevel);
        SetMoney(price - 1.0);
        EXPECT_FALSE(Shown(locked));
        EXPECT_TRUE(Shown(forSale));
        EXPECT_FALSE(Shown(bought));
        // The expected text goes through the same formatter as the game's numbers, so this pins
        // the prefix and the amount shown without repeating the formatting rules here.
        EXPECT_EQ(LabelOf(*forSale), "$ " + DoubleConverter::FormatDouble(price, 100.0));
        EXPECT_FALSE(forSale->IsActive());
        EXPECT_EQ(forSale->_priceLabel->color, forSale->_inactiveColor);

        // Short by one: the tap does nothing.
        TapTouch(forSale->_touchDetector);
        EXPECT_FALSE(HouseData(c.id).IsBought());
        EXPECT_DOUBLE_EQ(Money(), price - 1.0);

        // Exactly the price is enough: the prop turns active at the boundary, and the purchase
        // takes the balance to zero.
        SetMoney(price);
        EXPECT_TRUE(forSale->IsActive());
        EXPECT_EQ(forSale->_priceLabel->color, forSale->_activeColor);
        TapTouch(forSale->_touchDetector);
        EXPECT_TRUE(HouseData(c.id).IsBought());
        EXPECT_DOUBLE_EQ(Money(), 0.0);
        EXPECT_FALSE(Shown(locked));
        EXPECT_FALSE(Shown(forSale));
        EXPECT_TRUE(Shown(bought));
    }
    // The pier house is bought from the start.
    ActiveHouseBaseComponent* pier = House(PassageHouseIds::HOUSE_PIER);
    ASSERT_NE(pier, nullptr);
    EXPECT_TRUE(Shown(Prop<HouseObjectBought>(*pier)));
    EXPECT_FALSE(Shown(Prop<HouseObjectLocked>(*pier)));
    EXPECT_FALSE(Shown(Prop<HouseObjectUnlocked>(*pier)));
}

// The balance is set so that a second purchase could be paid for; only the bought state can stop
// it, not a lack of money.
TEST_F(Houses, TwoTapsInOneFrameBuyOnceAndGiveTheGiftOnce) {
    // Level 6 is the highest unlock level in the table, so all three houses are for sale at once.
    ReachLevel(6);
    for (const SaleCase& c : SALE_CASES) {
        SCOPED_TRACE(c.id);
        ActiveHouseBaseComponent* house = House(c.id);
        ASSERT_NE(house, nullptr);
        const double price = HouseData(c.id).BuyPrice();
        // For a price of 50 the balance starts at 150. One purchase leaves 100, which is the price
        // * 2.0 expected below, while a second charge would leave 50.
        SetMoney(price * 3.0);
        int boughtEvents = 0;
        // The listener captures a counter local to this loop pass by reference, so it has to be
        // removed before the pass ends; otherwise a later event would write to a dead variable.
        house->OnBought.Add(this, "bought",
                            [&](ActiveHouseBaseComponent* const&) { ++boughtEvents; });
        TouchDetecter3D* touch = Prop<HouseObjectUnlocked>(*house)->_touchDetector;
        // No frame runs between the two taps, so the second one arrives before any per-frame
        // refresh could hide the prop. The detector is fetched beforehand and raised directly,
        // which works even if the prop is already inactive.
        TapTouch(touch);
        TapTouch(touch);
        house->OnBought.Remove(this, "bought");
        EXPECT_DOUBLE_EQ(Money(), price * 2.0);
        EXPECT_EQ(boughtEvents, 1);
    }
    // The gift is one level of the first helicopter and one of the lighthouse. A gift given twice
    // would show as level 2, and one given to the wrong slot as a level on heli_2.
    EXPECT_EQ(Runtime(housetest::PASSAGE).GetTransportDataById("heli_1")->CurrentLevel(), 1);
    EXPECT_EQ(Runtime(housetest::PASSAGE).GetTransportDataById("heli_2")->CurrentLevel(), 0);
    EXPECT_EQ(LighthouseData().CurrentLevel(), 1);
}

TEST_F(Houses, HangarPurchaseDeliversItsFirstVehicleIntoTheScene) {
    ReachLevel(4);
    ActiveHouseBaseComponent* hangar = House(PassageHouseIds::HOUSE_HANGAR);
    ASSERT_NE(hangar, nullptr);
    ActivePassageComponent* scene = Scene(housetest::PASSAGE);
    // Counts the vehicles present in the scene by transport id. Components without transport data
    // are skipped, as there is no id to read from them.
    auto vehiclesWithId = [&](const std::string& id) {
        int n = 0;
        for (TransportComponent* t : scene->Transports())
            if (t->TransportData() != nullptr && t->TransportData()->Transport.Id == id) ++n;
        return n;
    };
    // Baseline: with no such vehicle beforehand, a count of one later on can only come from the
    // purchase.
    EXPECT_EQ(vehiclesWithId("heli_1"), 0);
    // Has to be alive before the tap, because the message about the vehicle template is raised
    // while the purchase is being handled or in the frame after it.
    platform::LogCapture log;
    SetMoney(HouseData(PassageHouseIds::HOUSE_HANGAR).BuyPrice());
    TapTouch(Prop<HouseObjectUnlocked>(*hangar)->_touchDetector);
    engine->RunFrame();
    EXPECT_EQ(Runtime(housetest::PASSAGE).GetTransportDataById("heli_1")->CurrentLevel(), 1);
    EXPECT_EQ(Runtime(housetest::PASSAGE).GetTransportDataById("heli_2")->CurrentLevel(), 0);
    // The scene is asked for the vehicle at once; passage_1's scene names no helicopter
    // template yet, which its logic reports instead of building nothing silently.
    if (scene->FindPiersInfo(TransportType::HangarPassengers) != nullptr)
        EXPECT_EQ(vehiclesWithId("heli_1"), 1);
    else
        EXPECT_TRUE(log.Contains("no vehicle template for slot 'heli_1'"));
}

TEST_F(Houses, BoughtHouseOpensItsScreenUnlessTheTutorialLocksIt) {
    using Modules::UI::PanelIds;
    using Modules::UI::ToInt;
    ReachLevel(6);
    for (const SaleCase& c : SALE_CASES) {
        // Each house gets exactly its own price and is bought through OnTryBought, without a tap
        // on the prop. The pier is missing from this loop since it needs no purchase.
        SetMoney(HouseData(c.id).BuyPrice());
        House(c.id)->OnTryBought();
    }
    struct Case {
        const char* id;
        int panel;
    };
    const Case cases[] = {
        {PassageHouseIds::HOUSE_PIER, ToInt(PanelIds::PassageHousePier)},
        {PassageHouseIds::HOUSE_HANGAR, ToInt(PanelIds::PassageHouseHangar)},
        {PassageHouseIds::HOUSE_LIGHTHOUSE, ToInt(PanelIds::PassageHouseLightHouse)},
        {PassageHouseIds::HOUSE_CREW, ToInt(PanelIds::CrewScreen)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* building = Prop<HouseObjectBought>(*House(c.id));
        // Going back to Main first gives each case the same starting panel. Without it the
        // previous house's screen would still be current, and the locked tap could not be told
        // from one that opened something.
        Modules::UI::UI::Instance()->Open(PanelIds::Main);
        engine->RunFrame();
        // The same tap is tried with the lock at 1 and then at 0. The first must leave Main in
        // place and the second must open the panel, so the lock is the only difference between the
        // two results.
        Saves::HouseObjectBoughtLock().SetValue(1);
        TapTouch(building->_touchDetecter);
        engine->RunFrame();
        EXPECT_EQ(CurrentPanel(), ToInt(PanelIds::Main));
        Saves::HouseObjectBoughtLock().SetValue(0);
        TapTouch(building->_touchDetecter);
        engine->RunFrame();
        EXPECT_EQ(CurrentPanel(), c.panel);
    }
}

// Each house screen shows its own house: the camera glides so the tapped house stands midway
// between the screen's window and the top of the screen, and back to the passage on close.
TEST_F(Houses, EachHouseScreenFramesItsOwnHouseAndCloseReturns) {
    using Modules::UI::PanelIds;
    ReachLevel(6);
    for (const SaleCase& c : SALE_CASES) {
        SetMoney(HouseData(c.id).BuyPrice());
        House(c.id)->OnTryBought();
    }
    // The controller is looked up on the object that holds the framing component. A missing
    // instance and a missing controller both end as null and are caught by the one assertion
    // below.
    auto* rig = HouseCameraFraming::Instance() != nullptr
                    ? HouseCameraFraming::Instance()->GetComponent<CameraController>()
                    : nullptr;
    ASSERT_NE(rig, nullptr);
    // The map's camera as the continent map authors it, riding on the rig.
    auto* cameraObject = platform::GameObject::Create("Main Camera", rig->transform());
    // The offset and the pitch belong together: 22.98 * tan(40°) is about 19.28, so the middle of
    // the view passes through the rig's own position. Changing one without the other shifts every
    // framed point.
    cameraObject->transform().SetLocalPosition({0.0f, 19.28f, -22.98f});
    cameraObject->transform().SetLocalRotation(
        platform::Quaternion(glm::radians(platform::Vector3(40.0f, 0.0f, 0.0f))));
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = 9.5f;
    {
        // The clip range as shipped: framing a house lowers the rig, and the sea at the bottom
        // of the screen must stay inside it (it once fell behind the near plane, left grey).
        std::ifstream in(std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/scenes/ContinentMap.json");
        // Checked before parsing, because parsing an unreadable stream would throw a JSON error
        // that hides the real cause.
        ASSERT_TRUE(in.good());
        const nlohmann::json map = nlohmann::json::parse(in);
        // Nodes without a name are passed over, and a near or far value missing from the file
        // keeps what the camera already has.
        for (const auto& node : map.at("nodes"))
            if (node.value("name", "") == "Main Camera") {
                const auto& c = node.at("camera");
                camera->nearClipPlane = c.value("near", camera->nearClipPlane);
                camera->farClipPlane = c.value("far", camera->farClipPlane);
            }
    }
    // The projections below go through this camera, so it must also be the one that the rest of
    // the game finds as the main camera.
    ASSERT_EQ(platform::Camera::main(), camera);
    // A house tapped while the camera travels to a passage is not framed: let it arrive.
    for (int i = 0; i < 120 && rig->IsMoving(); ++i) engine->RunFrame();
    // The wait above is capped at 120 frames, so a rig that never settles fails here instead of
    // hanging the run.
    ASSERT_FALSE(rig->IsMoving());
    // Taken only after the rig has arrived, since every return to Main is compared with this
    // position to within 1e-4.
    const platform::Vector3 home = rig->Position();
    const float width = platform::ui::ScreenInfo::width();
    const float height = platform::ui::ScreenInfo::height();
    std::vector<platform::Vector3> framed;
    for (const char* id : {PassageHouseIds::HOUSE_PIER, PassageHouseIds::HOUSE_HANGAR,
                           PassageHouseIds::HOUSE_LIGHTHOUSE, PassageHouseIds::HOUSE_CREW}) {
        SCOPED_TRACE(id);
        ActiveHouseBaseComponent* house = House(id);
        TapTouch(Prop<HouseObjectBought>(*house)->_touchDetecter);
        // Forty frames give the glide time to finish; the two-pixel tolerances below would not
        // hold in the middle of the movement.
        for (int i = 0; i < 40; ++i) engine->RunFrame();
        ASSERT_NE(CurrentPanel(), Modules::UI::ToInt(PanelIds::Main));
        const platform::Vector3 at = camera->WorldToScreenPoint(house->transform().position());
        EXPECT_NEAR(at.x, width * 0.5f, 2.0f);
        // Above the window, below the screen's top.
        platform::GameObject* panel = Modules::UI::UI::Instance()->PanelObject(CurrentPanel());
        ASSERT_NE(panel, nullptr);
        // Only direct children of the panel are looked at, so a node called Window deeper in the
        // tree would not be found.
        platform::GameObject* window = nullptr;
        for (auto* child : panel->transform().children())
            if (child->gameObject().name() == "Window") window = &child->gameObject();
        ASSERT_NE(window, nullptr);
        const float top = window->GetComponent<platform::ui::RectTransform>()->ScreenRect().yMax();
        // Screen y grows upwards from the bottom edge. With a window top at 600 on a screen 1000
        // high, the house has to stand at 800.
        EXPECT_NEAR(at.y, (top + height) * 0.5f, 2.0f);
        // Samples the left end, the middle and the right end of the bottom edge of the screen.
        for (const float x : {0.0f, width * 0.5f, width}) {
            const platform::Ray ray = camera->ScreenPointToRay({x, 0.0f});
            // The ray must point downwards, or the division below would fail or give a point
            // behind the camera.
            ASSERT_LT(ray.direction.y, 0.0f);
            // Solves for the distance at which the ray reaches y = 0. From a height of 20 with a
            // downward slope of 0.5 this is -20 / -0.5 = 40. The depth of that point is then held
            // against both clip planes.
            const platform::Vector3 sea = ray.GetPoint(-ray.origin.y / ray.direction.y);
            const float depth = camera->WorldToScreenPoint(sea).z;
            EXPECT_GE(depth, camera->nearClipPlane) << "the sea under the window is clipped";
            EXPECT_LE(depth, camera->farClipPlane);
        }
        // An exact comparison, not a tolerance: framing may move the rig along x and y, but z must
        // stay untouched.
        EXPECT_EQ(rig->Position().z, 0.0f) << "the rig keeps to its plane";
        framed.push_back(rig->Position());

        // Opening Main is what closes the house screen here, and it must send the rig back before
        // the next house is tapped.
        Modules::UI::UI::Instance()->Open(PanelIds::Main);
        for (int i = 0; i < 40; ++i) engine->RunFrame();
        EXPECT_NEAR(glm::distance(rig->Position(), home), 0.0f, 1e-4f) << "back on the passage";
    }
    // Compares each position with the one before it, so a rig that stayed put or went to the same
    // spot for two houses in a row is noticed.
    for (std::size_t i = 1; i < framed.size(); ++i)
        EXPECT_GT(glm::distance(framed[i], framed[i - 1]), 0.5f) << "each screen its own house";
}

TEST_F(Houses, PierScreenShowsTheHouseVehiclesInSlotOrder) {
    auto* pier = dynamic_cast<ActiveHousePierComponent*>(House(PassageHouseIds::HOUSE_PIER));
    ASSERT_NE(pier, nullptr);
    TapTouch(Prop<HouseObjectBought>(*pier)->_touchDetecter);
    engine->RunFrame();
    auto* screen = OpenScreen<PassageHousePierScreen>();
    ASSERT_NE(screen, nullptr);
    const auto& datas = pier->PierTransportDatas();
    // Asserted, not merely expected, because the lines below index the list up to 3.
    ASSERT_EQ(datas.size(), 4u);
    EXPECT_EQ(datas[0]->Transport.Id, "ferry_1");
    EXPECT_EQ(datas[3]->Transport.Id, "ferry_4");
    ASSERT_EQ(screen->BoundItems(), 4u);
    // passage_1's pier house authors no icon: no blank tile either.
    ASSERT_TRUE(pier->HouseData().Icon.empty());
    // The icon node exists in the panel but must be switched off when the house data names no
    // icon.
    EXPECT_FALSE(testsupport::Node("Canvas/PassageHousePier/Window/Icon")->activeSelf());
    for (std::size_t i = 0; i < datas.size(); ++i)
        EXPECT_EQ(screen->Item(i)->Controller(), datas[i]);
}

TEST_F(Houses, PierMarkerFollowsTheCheapestUpgradeAndAnyEvolveStep) {
    ActiveHouseBaseComponent* pier = House(PassageHouseIds::HOUSE_PIER);
    ASSERT_NE(pier, nullptr);
    auto* p = dynamic_cast<ActiveHousePierComponent*>(pier);
    // Starts above any real price, so a value that is still 1e300 after the loop means that no
    // vehicle qualified.
    double cheapest = 1e300;
    // Considers only ordinary paid upgrades: vehicles at their cap, on an evolve step or still
    // locked by the continent level are left out, since they must not set the price at which the
    // marker appears.
    for (const TransportDataController* t : p->PierTransportDatas()) {
        if (t->CurrentLevel() < t->MaxLevel() && !t->IsEvolve() &&
            Continent().Record().Level >= t->ContinentLevelToUnlock())
            cheapest = std::min(cheapest, t->Price());
    }
    ASSERT_LT(cheapest, 1e300);
    SetMoney(cheapest * 0.5);
    EXPECT_FALSE(pier->IsNotificationShown());
    SetMoney(cheapest);
    EXPECT_TRUE(pier->IsNotificationShown());

    // One level below a stage: the evolve step shows the marker without the money.
    SetMoney(0.0);
    // Shows that the marker is off at zero money beforehand, so its return below can only be due
    // to the evolve step.
    EXPECT_FALSE(pier->IsNotificationShown());
    TransportDataController* ferry = p->PierTransportDatas().front();
    const UpgradebleInfo* next = ferry->NextUpgradeInfo();
    ASSERT_NE(next, nullptr);
    // Needs at least one ordinary level before the stage, or the vehicle would start on the evolve
    // step already. With level 1 and a stage at 10, the loop below stops at 9, where the next
    // upgrade reaches the stage.
    ASSERT_GT(next->Level, ferry->CurrentLevel() + 1);
    while (ferry->CurrentLevel() < next->Level - 1) ferry->Upgrade();
    ASSERT_TRUE(ferry->IsEvolve());
    EXPECT_TRUE(pier->IsNotificationShown());
}

namespace {
// A pier screen with three item slots and nothing else.
PassageHousePierScreen* ThreeItemScreen() {
    auto* root = platform::GameObject::Create("ThreeItemPier");
    root->AddComponent<platform::ui::RectTransform>();
    // The slots are collected first because the screen component receives them when it is
    // constructed.
    PassageHousePierScreen::Parts parts;
    for (int i = 0; i < 3; ++i) {
        auto* item = platform::GameObject::Create("Item" + std::to_string(i), root->transform());
        item->AddComponent<platform::ui::RectTransform>();
        parts.transportItems.push_back(item);
    }
    return root->AddComponent<PassageHousePierScreen>(
        parts, Modules::UI::ToInt(Modules::UI::PanelIds::PassageHousePier));
}
} // namespace

// Feeds the screen by hand with two vehicles for its three slots, then with three, to cover both
// hiding a slot and bringing it back.
TEST_F(Houses, PierScreenBindsOnlyAsManyItemsAsVehiclesAndHidesTheRest) {
    PassageHousePierScreen* screen = ThreeItemScreen();
    PassageComponent& runtime = Runtime(housetest::PASSAGE);
    ActiveHousePierComponent::PierHouseData data;
    data.TransportDatas = {runtime.GetTransportDataById("ferry_1"),
                           runtime.GetTransportDataById("ferry_2")};
    data.Passage = &runtime;
    // Created before SetData so that the message about the mismatch is captured.
    platform::LogCapture log;
    screen->SetData(Modules::UI::DataProvider(data));
    EXPECT_EQ(screen->BoundItems(), 2u);
    EXPECT_EQ(screen->Item(0)->Controller(), data.TransportDatas[0]);
    EXPECT_EQ(screen->Item(1)->Controller(), data.TransportDatas[1]);
    // A surplus slot must be left without a controller as well as hidden, so that it cannot act on
    // a vehicle from an earlier binding.
    EXPECT_EQ(screen->Item(2)->Controller(), nullptr);
    EXPECT_TRUE(screen->Item(1)->gameObject().activeSelf());
    EXPECT_FALSE(screen->Item(2)->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("screen 16 on passage 'passage_1': 2 vehicles for 3 items"));

    // Rebound to enough vehicles, the hidden slot comes back.
    data.TransportDatas.push_back(runtime.GetTransportDataById("ferry_3"));
    screen->SetData(Modules::UI::DataProvider(data));
    EXPECT_EQ(screen->BoundItems(), 3u);
    EXPECT_TRUE(screen->Item(2)->gameObject().activeSelf());
    EXPECT_EQ(screen->Item(2)->Controller(), data.TransportDatas[2]);
}

TEST_F(Houses, VehicleBoughtOnThePierScreenReturnsToMain) {
    using Modules::UI::PanelIds;
    using Modules::UI::ToInt;
    PassageComponent& runtime = Runtime(housetest::PASSAGE);
    TransportDataController* ferry = runtime.GetTransportDataById("ferry_2");
    ASSERT_NE(ferry, nullptr);
    ASSERT_EQ(ferry->CurrentLevel(), 0);
    ReachLevel(ferry->ContinentLevelToUnlock());
    const double price = ferry->Price();
    // Enough for one purchase with half a price to spare: at 200 the balance goes from 300 to 100.
    // The remainder shows that the price was taken exactly once.
    SetMoney(price * 1.5);
    TapTouch(Prop<HouseObjectBought>(*House(PassageHouseIds::HOUSE_PIER))->_touchDetecter);
    engine->RunFrame();
    ASSERT_EQ(CurrentPanel(), ToInt(PanelIds::PassageHousePier));
    auto* screen = OpenScreen<PassageHousePierScreen>();
    ASSERT_NE(screen, nullptr);
    // Ties the node name to the vehicle: the tap below goes to Item1 by path, so that slot has to
    // be the one holding ferry_2.
    ASSERT_EQ(screen->Item(1)->Controller(), ferry);
    testsupport::TapNode("Canvas/PassageHousePier/Window/Item1/Buttons/Buy");
    engine->RunFrame();
    EXPECT_EQ(ferry->CurrentLevel(), 1);
    EXPECT_DOUBLE_EQ(Money(), price * 0.5);
    EXPECT_EQ(CurrentPanel(), ToInt(PanelIds::Main));
}

TEST_F(Houses, MarkerShowsOnABoughtHouseExactlyWhileALevelIsAffordable) {
    ReachLevel(6);
    struct Case {
        // Compared with an affordable balance on each side of the price: 0.99 of it must hide the
        // marker and the exact amount must show it.
        const char* id;
        // The next level's price of what the house sells first (crew member, lighthouse).
        std::function<double()> nextPrice;
    };
    const Case cases[] = {
        {PassageHouseIds::HOUSE_CREW,
         [this] {
             double cheapest = 1e300;
             for (const auto& crew : Runtime(housetest::PASSAGE).CrewMemberDataControllers())
                 cheapest = std::min(cheapest, crew->Price());
             return cheapest;
         }},
        {PassageHouseIds::HOUSE_LIGHTHOUSE, [this] { return LighthouseData().Price(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ActiveHouseBaseComponent* house = House(c.id);
        ASSERT_NE(house, nullptr);
        // Not bought: no marker, whatever the money.
        SetMoney(1e12);
        EXPECT_FALSE(house->IsNotificationShown());
        SetMoney(HouseData(c.id).BuyPrice());
        house->OnTryBought();
        ASSERT_TRUE(HouseData(c.id).IsBought());
        // Evaluated after the purchase, not when the table is built, because buying the lighthouse
        // already gives it level 1 and the price that counts is the one for the following level.
        const double price = c.nextPrice();
        SetMoney(price * 0.99);
        EXPECT_FALSE(house->IsNotificationShown());
        SetMoney(price);
        EXPECT_TRUE(house->IsNotificationShown());
    }
    // At the cap nothing is offered, however much money there is.
    PassageLightHouseDataController& lighthouse = LighthouseData();
    while (lighthouse.CurrentLevel() < lighthouse.MaxLevel()) lighthouse.Upgrade();
    // The loop above raises the level directly until the cap, so from here on money is plentiful
    // and only the cap can keep the marker off.
    SetMoney(1e300);
    EXPECT_FALSE(House(PassageHouseIds::HOUSE_LIGHTHOUSE)->IsNotificationShown());
}
