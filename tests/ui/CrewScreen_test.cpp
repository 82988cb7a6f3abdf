// The crew screen as shipped over a fixture passage with two crew members: items bound in order
// and the spare one hidden (logged with screen and passage), hiring through the item's buy face
// keeps the screen open, the crew item's texts, pictures, bounce and value placement, and a
// rebound item that no longer follows its old member.
#include "economy/ContinentComponent.h"
#include "economy/Purchases.h"
#include "economy/world_map/WorldMapComponentTypes.h"
#include "passages/ActiveHouseCrewComponent.h"
#include "passages/CrewMemberDataController.h"
#include "passages/PassageComponent.h"
#include "passages/upgrade_panel/UpgradeItemComponentTypes.h"
#include "platform/assets.h"
#include "platform/font_atlas.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"
#include "ui/BoxesAndCrewComponentTypes.h"
#include "ui/CrewScreen.h"
#include "ui/DataProvider.h"
#include "ui/GUICrewIcon.h"
#include "ui/GUICrewInfoItem.h"
#include "ui/GUIScreen.h"
#include "ui/ShippedPanel.h"
#include "ui/UI.h"
#include "ui/UiAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

using Modules::UI::PanelIds;
using Modules::UI::ToInt;

namespace {

// A power of two, so the step is exact in binary and sums of frames carry no rounding.
constexpr double STEP = 1.0 / 64.0;
// Slots are found by their path in the shipped layout, so renaming a node there breaks these
// tests.
constexpr const char* ITEM1 = "Canvas/CrewScreen/Window/Crew1";
constexpr const char* ITEM2 = "Canvas/CrewScreen/Window/Crew2";
constexpr const char* ITEM3 = "Canvas/CrewScreen/Window/Crew3";

// The idle fixture with a captain and a cashier on "passage_1".
std::string CrewFixture(const std::string& scratch) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(scratch) / "crew_content";
    // The fixture is copied to scratch because the passage file is rewritten below, and other
    // suites read the original. Without an overwrite option the copy fails on files already there,
    // so each scratch folder can take it once.
    fs::copy(idletest::FIXTURE, root, fs::copy_options::recursive);
    const fs::path passage = root / "Passages" / "passage_1.json";
    nlohmann::json json;
    // The temporary stream closes at the end of this statement, before the same file is opened for
    // writing.
    std::ifstream(passage) >> json;
    const nlohmann::json price = {
        {"startLevelCoeffIndex", 1}, {"levelStep", 1}, {"passagePriceSettings", "Prices/flat"}};
    // The order is the order of the members: index 0 is the captain and index 1 the cashier, in
    // Member(i) and in the screen's slots alike. The cashier has no backSprite on purpose, as one
    // test checks that the layout's own background stays. His baseIncomeRiseCoeff of 1.1 is the
    // 10% the tests read at level 1.
    json["crewMemberSettings"] = nlohmann::json::array({
        {{"$type", "CrewMemberSettingsCaptain"},
         {"crewMemberId", "crew_captain_id"},
         {"crewMemberName", "Captain"},
         {"maxUpgradeLevel", 30},
         {"levelsToEvolve", 10},
         {"generalUpgradePriceSettings", price},
         {"iconSprite", "captain"},
         {"inactiveIconSprite", "captain_off"},
         {"description", "Critical delivery"},
         {"backSprite", "captain_back"},
         {"baseCritChance", 0.05},
         {"critChanceIncrementValue", 0.01},
         {"critChanceEvolveIncrementValue", 0.05},
         {"critIncomeMultiplier", 3}},
        {{"$type", "CrewMemberSettingsCashier"},
         {"crewMemberId", "crew_cashier_id"},
         {"crewMemberName", "Cashier"},
         {"maxUpgradeLevel", 30},
         {"levelsToEvolve", 10},
         {"generalUpgradePriceSettings", price},
         {"iconSprite", "cashier"},
         {"inactiveIconSprite", "cashier_off"},
         {"description", "Income"},
         {"baseIncomeRiseCoeff", 1.1},
         {"incIncomeRiseCoeffByLevel", 0.02},
         {"incIncomeCoeffByEvolve", 0.1}},
    });
    // The temporary is flushed and closed here, so the file is complete before the caller points
    // the content root at it.
    std::ofstream(passage) << json.dump(2);
    return root.string();
}

} // namespace

namespace crewtest {

// Named as the suite; the screen itself is ::CrewScreen here.
class CrewScreen : public idletest::IdleTest {
protected:
    // Order matters here: the content root is switched before the game starts, the component types
    // are registered before the shipped panel is built, and both panels exist before the UI that
    // manages them.
    void SetUp() override {
        // The game runs on fixture content; later suites in this binary read the shipped one.
        _contentRoot = platform::Assets::ContentRoot();
        IdleTest::SetUp();
        platform::Assets::SetContentRoot(CrewFixture(scratch));
        // Fixes the result of a video ad for the whole test; the setting is static, so TearDown
        // clears it again.
        QuaveloAdvertising::AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
        StartGame(false);
        Quavelo::RegisterBoxesAndCrewComponentTypes();
        Quavelo::RegisterWorldMapComponentTypes();
        Quavelo::RegisterUpgradeItemComponentTypes();
        platform::ui::ScreenInfo::Reset();
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        platform::GameObject::Create("Ads")->AddComponent<QuaveloAdvertising::AdvertisingManager>();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        auto* main = platform::GameObject::Create("Main", canvas->transform());
        main->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        // Main needs no content: it is the initial panel, and the one that must be current again
        // after the crew screen closes.
        main->AddComponent<Modules::UI::GUIScreen>(ToInt(PanelIds::Main));
        platform::GameObject* crew = uitest::BuildShippedPanel("CrewScreen", canvas->transform());
        // Hidden before the UI takes it over, so that it is the opening that shows it.
        crew->SetActive(false);
        Modules::UI::UI::Setup setup;
        setup.initPanelId = ToInt(PanelIds::Main);
        setup.canvasPanels = {main, crew};
        ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));
        // Enough to pay for a hire, so a Buy tap is not refused for lack of money.
        Data().SetMoney(10000.0);
        game->Frames(2, STEP);
    }

    void TearDown() override {
        // An empty optional removes the forced outcome, which would otherwise reach later suites
        // in this binary.
        QuaveloAdvertising::AdvertisingManager::SetOutcome(std::nullopt);
        IdleTest::TearDown();
        // Put back after the base has torn down, so the game does not see its content change while
        // it is still up.
        platform::Assets::SetContentRoot(_contentRoot);
    }

    ContinentDataController& Data() { return game->Continent().ContinentDataController(); }
    PassageComponent& Passage() { return game->Passage(0, 0); }
    // Looks the member up afresh on each call, and at() throws on a bad index. Keep no reference
    // across a reset, which replaces the passage runtimes and the members with them.
    CrewMemberDataController& Member(std::size_t i) {
        return *Passage().CrewMemberDataControllers().at(i);
    }
    void OpenCrew() {
        // What the crew house sends.
        ActiveHouseCrewComponent::CrewHouseData house{&Passage(), {}};
        // The house data borrows raw pointers; the passage keeps ownership of its members.
        for (const auto& member : Passage().CrewMemberDataControllers())
            house.CrewMembers.push_back(member.get());
        // The provider and the house data stay alive on this stack through the two frames after
        // Open.
        const Modules::UI::DataProvider data(house);
        ui->Open(PanelIds::CrewScreen, &data);
        game->Frames(2, STEP);
    }
    static bool Shown(const std::string& path) {
        // Asks for the whole chain of parents, so an active item inside a hidden screen counts as
        // not shown.
        return testsupport::Node(path)->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        // The node must carry a Text; the result of GetComponent is used unchecked.
        return testsupport::Node(path)->GetComponent<platform::ui::Text>()->text();
    }

    platform::GameObject* canvas = nullptr;
    Modules::UI::UI* ui = nullptr;

private:
    std::string _contentRoot;
};

TEST_F(CrewScreen, ItemsFollowTheMembersAndTheSpareSlotHides) {
    // The rest of the test is about two members in three slots, so it stops here if the fixture
    // holds another number.
    ASSERT_EQ(Passage().CrewMemberDataControllers().size(), 2u);
    // Created before the screen opens, since the mismatch is logged while the members are bound.
    platform::LogCapture log;
    OpenCrew();
    EXPECT_TRUE(Shown(ITEM1));
    EXPECT_TRUE(Shown(ITEM2));
    EXPECT_FALSE(Shown(ITEM3)) << "no third member on this passage";
    EXPECT_TRUE(log.Contains("screen 9: passage passage_1 has 2 crew members for 3 items"));
    EXPECT_EQ(TextAt(std::string(ITEM1) + "/Name"), "Captain");
    EXPECT_EQ(TextAt(std::string(ITEM2) + "/Name"), "Cashier");
    EXPECT_EQ(TextAt(std::string(ITEM2) + "/Description"), "Income");
    EXPECT_EQ(TextAt(std::string(ITEM2) + "/Value"), "0%") << "a cashier at level 0";
    auto sprite = [](const std::string& path) {
        return testsupport::Node(path)->GetComponent<platform::ui::Image>()->sprite;
    };
    // At level 0 the item shows the inactive icon, and the buy face stands in place of the upgrade
    // one.
    EXPECT_EQ(sprite(std::string(ITEM1) + "/Icon"), "captain_off") << "not hired yet";
    EXPECT_EQ(sprite(std::string(ITEM1) + "/Background"), "captain_back");
    EXPECT_EQ(sprite(std::string(ITEM2) + "/Background"), "rounded")
        << "no back sprite authored: the layout's own stays";
    EXPECT_TRUE(Shown(std::string(ITEM1) + "/Buttons/Buy"));
    EXPECT_FALSE(Shown(std::string(ITEM1) + "/Buttons/Upgrade"));
}

// Each table row is a screen with its own number of item slots over the two members.
TEST_F(CrewScreen, SetDataBindsTheSmallerCountAndLogsAMismatch) {
    struct Case {
        std::size_t items;
        std::size_t bound;
        bool logged;
    };
    // One slot for two members binds the captain and leaves the cashier out; four slots bind two
    // and hide two. Both are logged, and equal counts log nothing.
    const Case cases[] = {{1, 1, true}, {2, 2, false}, {4, 2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.items);
        auto* root = platform::GameObject::Create("Crew", canvas->transform());
        root->AddComponent<platform::ui::RectTransform>();
        ::CrewScreen::Parts parts;
        for (std::size_t i = 0; i < k.items; ++i) {
            auto* o = platform::GameObject::Create("Item", root->transform());
            o->AddComponent<platform::ui::RectTransform>();
            GUICrewInfoItem::Parts item;
            // The name label is the one part wired up, so binding also has to work with the other
            // parts left at their defaults.
            item.labelCrewName = o->AddComponent<platform::ui::Text>();
            parts.gUICrewInfoItems.push_back(o->AddComponent<GUICrewInfoItem>(item));
        }
        auto* screen = root->AddComponent<::CrewScreen>(parts);
        // A fresh capture in each row, so a message from an earlier row cannot count for this one.
        platform::LogCapture log;
        screen->SetPassage(&Passage());
        std::size_t bound = 0;
        for (GUICrewInfoItem* item : screen->Items()) {
            if (!item->gameObject().activeSelf()) {
                // A spare slot must hold no member as well as be hidden, or it could still react
                // to one.
                EXPECT_EQ(item->CrewMember(), nullptr);
                continue;
            }
            // The count so far doubles as the expected index, which also checks that the members
            // are bound in order without gaps.
            EXPECT_EQ(item->CrewMember(), &Member(bound));
            ++bound;
        }
        EXPECT_EQ(bound, k.bound);
        EXPECT_EQ(log.Contains("passage passage_1 has 2 crew members"), k.logged);
        platform::GameObject::Destroy(root);
        // One frame after the destroy, so this row's screen is gone before the next row builds its
        // own.
        game->Frames(1, STEP);
    }
}

TEST_F(CrewScreen, HiringKeepsTheScreenOpenAndBouncesTheItem) {
    OpenCrew();
    auto* bounce = testsupport::Node(ITEM2)->GetComponent<UiAnimator>();
    const double price = Member(1).Price();
    // Price and money are read before the tap, because the purchase changes the money and raises
    // the level that the price belongs to.
    const double money = Data().Money();
    testsupport::TapNode(std::string(ITEM2) + "/Buttons/Buy");
    game->Frames(2, STEP);
    EXPECT_EQ(Member(1).CurrentLevel(), 1);
    EXPECT_EQ(Data().Money(), money - price);
    EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::CrewScreen)) << "the crew screen stays";
    EXPECT_EQ(bounce->LastTrigger(), "Upgrade");
    // One purchase must bounce the item once, however many refreshes it sets off.
    EXPECT_EQ(bounce->TriggerCount(), 1);
    // Level 1 applies the base coefficient of 1.1, an income rise of 10%; at level 0 the same
    // label read "0%".
    EXPECT_EQ(TextAt(std::string(ITEM2) + "/Value"), "10%");
    // Hiring swaps the inactive picture "cashier_off" for the regular one.
    EXPECT_EQ(testsupport::Node(std::string(ITEM2) + "/Icon")
                  ->GetComponent<platform::ui::Image>()
                  ->sprite,
              "cashier");
    EXPECT_TRUE(Shown(std::string(ITEM2) + "/Buttons/Upgrade"));
    EXPECT_FALSE(Shown(std::string(ITEM2) + "/Buttons/Buy"));
    EXPECT_EQ(Member(0).CurrentLevel(), 0) << "the other member is untouched";

    testsupport::TapNode("Canvas/CrewScreen/Window/Close");
    // Closing leads back to the initial panel given in the UI setup.
    EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::Main));
}

// A member not hired has no gain of its own: its hire button says what hiring gives, the same
// figure the value shows once hired.
TEST_F(CrewScreen, HireButtonShowsWhoAndWhatHiringGives) {
    OpenCrew();
    EXPECT_EQ(TextAt(std::string(ITEM2) + "/Buttons/Buy/Profit"), "+10%");
    // The captain's text is taken from his settings instead of being spelled out here, so the
    // check below is needed to rule out that both sides say zero.
    EXPECT_EQ(TextAt(std::string(ITEM1) + "/Buttons/Buy/Profit"),
              Member(0).Settings.GetProfitDescription(0));
    EXPECT_NE(TextAt(std::string(ITEM1) + "/Buttons/Buy/Profit"), "+0%");
    // The button's portrait is the member as hired, beside the greyed one of the item.
    EXPECT_EQ(testsupport::Node(std::string(ITEM2) + "/Buttons/Buy/Portrait")
                  ->GetComponent<platform::ui::Image>()
                  ->sprite,
              "cashier");
    testsupport::TapNode(std::string(ITEM2) + "/Buttons/Buy");
    game->Frames(2, STEP);
    // The figure promised on the button before the hire is the one the value shows afterwards.
    EXPECT_EQ(TextAt(std::string(ITEM2) + "/Value"), "10%");
}

// Opening the screen again for the same item moves it to the other member: it bounces only for
// the member it shows.
TEST_F(CrewScreen, ReboundItemLeavesItsOldMember) {
    auto* o = platform::GameObject::Create("Item", canvas->transform());
    o->AddComponent<platform::ui::RectTransform>();
    auto* animator = o->AddComponent<UiAnimator>();
    GUICrewInfoItem::Parts parts;
    // Only the animator is wired up: its trigger count tells how many times the item reacted to a
    // member.
    parts.bounceAnimator = animator;
    auto* item = o->AddComponent<GUICrewInfoItem>(parts);
    // Three bindings to the same member: if each one added a subscription without dropping the
    // last, the upgrades below would count too many triggers.
    for (int i = 0; i < 3; ++i) item->Initialize(&Member(0), &Passage());
    item->Initialize(&Member(1), &Passage());
    // Upgrades the controller directly, with no button or price involved, so a trigger can come
    // only through the item's subscription.
    Member(0).Upgrade();
    EXPECT_EQ(animator->TriggerCount(), 0) << "no longer the captain's item";
    Member(1).Upgrade();
    EXPECT_EQ(animator->TriggerCount(), 1) << "one subscription, however often bound";
    platform::GameObject::Destroy(o);
    game->Frames(1, STEP);
    // Nothing is expected afterwards; a subscription left behind would call into the destroyed
    // item here.
    Member(1).Upgrade(); // the destroyed item listens no more
}

TEST_F(CrewScreen, ValueLabelFollowsTheDescriptionsLastCharacter) {
    struct Case {
        platform::ui::Text::Alignment alignment;
        float x;
    };
    // Description "Income" at size 40 in a 400-wide box: 6 × 0.55 × 40 = 132 wide. Value "25%"
    // at size 40 is 66 wide, so its centre sits 33 + 10 right of the text's end, 5 up.
    const Case cases[] = {
        {platform::ui::Text::Alignment::Left, -200.0f + 132.0f + 43.0f},
        {platform::ui::Text::Alignment::Center, 66.0f + 43.0f},
        {platform::ui::Text::Alignment::Right, 200.0f + 43.0f},
    };
    auto* parent = platform::GameObject::Create("Row", canvas->transform());
    parent->AddComponent<platform::ui::RectTransform>();
    auto label = [&](const char* name, const char* text, platform::Vector2 size) {
        auto* o = platform::GameObject::Create(name, parent->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetSizeDelta(size);
        // Both labels share an anchor away from zero, so a position that left the description's
        // own place out would be off by 20 and 30.
        rt->SetAnchoredPosition({20.0f, 30.0f});
        auto* t = o->AddComponent<platform::ui::Text>();
        t->SetText(text);
        t->fontSize = 40.0f;
        return t;
    };
    platform::ui::Text* description = label("Description", "Income", {400.0f, 60.0f});
    // The box is 120 wide but its text 66, and it is half the text's width that enters the result.
    platform::ui::Text* value = label("Value", "25%", {120.0f, 60.0f});
    for (const Case& k : cases) {
        description->alignment = k.alignment;
        const platform::Vector2 at = GUICrewInfoItem::ValuePosition(*description, *value);
        EXPECT_FLOAT_EQ(at.x, 20.0f + k.x);
        EXPECT_FLOAT_EQ(at.y, 30.0f + 5.0f);
    }
}

TEST_F(CrewScreen, ValueLabelFollowsTheDrawnTextOnceTheFontIsLoaded) {
    // The shipped mechanic row: a long regular description and a bold value. With the font
    // page loaded the value must follow the glyphs as drawn, or it runs into the hire button.
    platform::FontAtlas::SetCacheFolder(std::string());
    // The page is process-wide: the other cases here measure without it.
    struct Unloader {
        // A destructor does the cleanup, so it also runs when a failed ASSERT leaves the test
        // early.
        ~Unloader() {
            platform::FontAtlas::Unload();
            platform::FontAtlas::SetCacheFolder(std::nullopt);
        }
    } unloader;
    const auto loaded = platform::FontAtlas::Load(platform::FontFiles{});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The lambda below captures this by reference and reads it on each call, so every row has to
    // set it before making its labels.
    platform::GameObject* parent = nullptr;
    auto label = [&](const char* name, const char* text, float width, bool bold) {
        auto* o = platform::GameObject::Create(name, parent->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetSizeDelta({width, 60.0f});
        rt->SetAnchoredPosition({-60.0f, 0.0f});
        auto* t = o->AddComponent<platform::ui::Text>();
        t->SetText(text);
        t->fontSize = 32.0f;
        // Bold glyphs have widths of their own, so the value is measured in the bold style and the
        // description in the regular one.
        t->bold = bold;
        t->shrinkToFit = true;
        t->alignment = platform::ui::Text::Alignment::Left;
        return t;
    };
    struct Case {
        const char* description;
        float box;
    };
    // The second box is too narrow for its text, which the renderer shrinks to fit.
    for (const Case& k : {Case{"Upgrade discount:", 300.0f}, Case{"Upgrade discount:", 200.0f},
                          Case{"Crit chance:", 300.0f}}) {
        SCOPED_TRACE(std::string(k.description) + " in " + std::to_string(k.box));
        parent = platform::GameObject::Create("Row", canvas->transform());
        parent->AddComponent<platform::ui::RectTransform>();
        platform::ui::Text* description = label("Description", k.description, k.box, false);
        platform::ui::Text* value = label("Value", "15%", 120.0f, true);
        // The drawn width is the measured one, capped at the box: text that fits in 300 keeps its
        // width, while in the 200 box it is shrunk and ends at the box's right edge.
        const float drawn =
            std::min(k.box, platform::FontAtlas::MeasureWidth(k.description,
                                                              platform::FontStyle::Regular, 32.0f));
        const float valueWidth =
            platform::FontAtlas::MeasureWidth("15%", platform::FontStyle::Bold, 32.0f);
        const platform::Vector2 at = GUICrewInfoItem::ValuePosition(*description, *value);
        // Left edge, drawn text, half the value, then the gap of 10. In the 200 box the left edge
        // is -60 - 100 = -160, the text ends at 40, and the value's centre lies 10 plus half its
        // width further right.
        EXPECT_NEAR(at.x, -60.0f - k.box * 0.5f + drawn + valueWidth * 0.5f + 10.0f, 0.5f);
        EXPECT_FLOAT_EQ(at.y, 5.0f);
        platform::GameObject::Destroy(parent);
    }
}

TEST_F(CrewScreen, CrewIconShowsTheMembersIcon) {
    auto* o = platform::GameObject::Create("Icon", canvas->transform());
    auto* image = o->AddComponent<platform::ui::Image>();
    auto* icon = o->AddComponent<GUICrewIcon>(image);
    // The cashier is not hired at this point, yet the icon shows "cashier" and not "cashier_off":
    // unlike the crew item, it does not follow the level.
    icon->Initialize(&Member(1), &Passage());
    EXPECT_EQ(image->sprite, "cashier");
}

} // namespace crewtest

namespace crewtest {

// A reset replaces the passage runtimes while the crew screen still shows the old crew: its
// items treat the old members as gone, and the next opening shows the fresh ones.
TEST_F(CrewScreen, ResetWhileShownLeavesTheOldCrewAlone) {
    OpenCrew();
    // Hires the captain first, so that level 0 after the reset can be told from the level he had
    // before.
    testsupport::TapNode(std::string(ITEM1) + "/Buttons/Buy");
    game->Frames(2, STEP);
    ASSERT_EQ(Member(0).CurrentLevel(), 1);
    // The screen and its items outlive the reset, so this pointer stays usable while the member
    // behind the item is replaced.
    auto* item = testsupport::Node(ITEM1)->GetComponent<GUICrewInfoItem>();
    ASSERT_TRUE(Purchases::Reset(*game->controller, game->Continent(), 10.0));
    game->Frames(2, STEP);
    // The item has to answer null for a member that is gone, not hand out the old pointer.
    EXPECT_EQ(item->CrewMember(), nullptr) << "the old member went with its runtime";
    // Opening again collects the members from the passage as it is now, which binds the same item
    // to the new captain.
    OpenCrew();
    EXPECT_EQ(item->CrewMember(), &Member(0));
    EXPECT_EQ(Member(0).CurrentLevel(), 0) << "a fresh crew after the reset";
    EXPECT_TRUE(Shown(std::string(ITEM1) + "/Buttons/Buy"));
}

} // namespace crewtest
