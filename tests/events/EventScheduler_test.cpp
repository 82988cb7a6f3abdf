// When events come and where: a forced event waits for the running one; a due event shows only
// on its own continent, stays due behind a screen and across the world map, and shows once its
// continent is back; the reward base follows the most advanced bought passage.
#include "events/EventGame.h"
#include "events/EventTimeSettings.h"
#include "events/PassageEventSettings.h"
#include "events/objects/PassageEventObjectClick.h"
#include "passages/PassageSettings.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

namespace {

using eventgame::EventGame;
using Modules::UI::PanelIds;
using Modules::UI::ToInt;

class EventScheduler : public EventGame {};

TEST_F(EventScheduler, AForcedEventDuringARunningOneStartsAfterItEnds) {
    StartGame();
    ContinentEventsController* scheduler = Scheduler("continent_1");
    ASSERT_NE(scheduler, nullptr);
    EXPECT_TRUE(scheduler->IsActive());
    scheduler->ForceCreateEvent(PassageEventType::Click);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].type, PassageEventType::Click);
    EXPECT_EQ(started[0].continent, "continent_1");
    EXPECT_TRUE(scheduler->IsBusy());

    scheduler->ForceCreateEvent(PassageEventType::Pass);
    engine->RunFrames(5);
    EXPECT_EQ(started.size(), 1u) << "no second event on screen";
    EXPECT_TRUE(scheduler->IsEventReady());

    auto* click = Running<PassageEventObjectClick>();
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(WaitFor([click] { return click->IsAppeared(); }));
    const int taps = click->TargetClickCount();
    for (int i = 0; i < taps; ++i) click->Tap();
    ASSERT_TRUE(WaitFor([this] { return started.size() == 2; }, 120));
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(started[1].type, PassageEventType::Pass);
}

TEST_F(EventScheduler, ADueEventStaysWithItsContinent) {
    StartGame(/*secondContinent=*/true);
    ContinentEventsController* first = Scheduler("continent_1");
    ContinentEventsController* second = Scheduler("continent_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    ASSERT_NE(ui, nullptr);

    // Due behind a screen: it waits for the game screen.
    ui->Open(PanelIds::Settings);
    engine->RunFrames(2);
    ASSERT_NE(loopgame::CurrentPanel(), ToInt(PanelIds::Main));
    first->GenerateEvent();
    engine->RunFrames(30);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(first->IsEventReady());

    // Off to continent_2 without the game screen coming back on continent_1.
    WorldMap();
    if (loopgame::CurrentPanel() == ToInt(PanelIds::Settings)) ui->Back();
    EXPECT_TRUE(started.empty());
    Enter("continent_2");
    ASSERT_TRUE(second->IsActive());
    EXPECT_FALSE(first->IsActive());
    Seconds(5.0f);
    EXPECT_TRUE(started.empty()) << "continent_1's due event stays off continent_2";
    EXPECT_TRUE(first->IsEventReady());
    // continent_2's passages author no events: its passage plays passage_1's for this test.
    ActivePassageEventController* here = PassageController(PassagesManager::CurrentActivePassage());
    ASSERT_NE(here, nullptr);
    const PassageSettings& events = first->gameObject()
                                        .GetComponent<ContinentComponent>()
                                        ->ActivePassages()
                                        .at(0)
                                        ->PassageSettings();
    here->OverrideSettings(&events);
    second->ForceCreateEvent(PassageEventType::Cloud);
    ASSERT_EQ(started.size(), 1u) << "panel " << loopgame::CurrentPanel() << " busy "
                                  << second->IsBusy() << " ready " << second->IsEventReady();
    EXPECT_EQ(started[0].continent, "continent_2");

    WorldMap();
    EXPECT_EQ(ended.size(), 1u) << "leaving ends continent_2's event once";
    Enter("continent_1");
    ASSERT_TRUE(WaitFor([this] { return started.size() == 2; }, 60));
    EXPECT_EQ(started[1].continent, "continent_1");
    EXPECT_FALSE(first->IsEventReady());
    EXPECT_FALSE(second->IsBusy());
}

TEST_F(EventScheduler, RewardBaseIsTheMeanUpgradePriceOfTheTopBoughtPassage) {
    StartGame();
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    ASSERT_NE(continent, nullptr);
    const PassageComponent* top = nullptr;
    for (const PassageComponent* p : continent->ActivePassages())
        if (p->Passage().IsBought && (top == nullptr || p->PassageSettings().LevelToUnlock() >
                                                            top->PassageSettings().LevelToUnlock()))
            top = p;
    ASSERT_NE(top, nullptr);
    double sum = 0.0;
    for (const auto& u : top->GeneralUpgradesDatas()) sum += u->Price();
    const double mean = sum / static_cast<double>(top->GeneralUpgradesDatas().size());
    EXPECT_GT(mean, 0.0);
    EXPECT_DOUBLE_EQ(PassageEventSettings::GetAverageUpgradePrice(*continent), mean);
}

TEST_F(EventScheduler, AContinentWithoutATimerEntryNeverSchedules) {
    EventTimeSettingsAsset none;
    EventTimeSettingsAsset::Override(&none);
    StartGame();
    ContinentEventsController* scheduler = Scheduler("continent_1");
    ASSERT_NE(scheduler, nullptr);
    Seconds(130.0f);
    EventTimeSettingsAsset::Override(nullptr);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(scheduler->IsEventReady());
    // A forced event still runs: the development controls do not depend on the timers.
    scheduler->ForceCreateEvent(PassageEventType::Click);
    EXPECT_EQ(started.size(), 1u);
}

} // namespace
