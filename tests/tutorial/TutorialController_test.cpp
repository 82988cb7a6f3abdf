// The controller inside a running engine: the chain from the active tutorial, a completion
// processed once however often it is reported, start actions that never stack, and the house
// lock freed at start. Then the tutorial asset: the shipped chain, and faults named by field.
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/assets.h"
#include "platform/content_json.h"
#include "support/IdleGameHarness.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/TutorialExecutions.h"
#include "tutorial/steps/TutorialSteps.h"
#include "tutorial/views/GameStartTutorials.h"

#include <gtest/gtest.h>

using Modules::Saves::Saves;
using Quavelo::TutorialData;
using Quavelo::TutorialEvents;

namespace {

// A start action that counts its runs and lasts `seconds`.
struct CountingStep : ISequence {
    // Points at a counter owned by the test, because the step itself is moved into the tutorial
    // data and is out of the test's reach afterwards.
    int* runs;
    float seconds;
    CountingStep(int* r, float s) : runs(r), seconds(s) {}
    void Init() override {}
    platform::Routine Do() override {
        // Counted before the wait, so a run shows as soon as it begins, even if it never gets to
        // finish.
        ++*runs;
        co_await platform::WaitSeconds(seconds);
    }
    std::string TypeName() const override { return "Test.Counting"; }
};

// A finish execution that counts its runs.
struct CountingExecution : Quavelo::ITutorialExecution {
    int* runs;
    explicit CountingExecution(int* r) : runs(r) {}
    void Execute() override { ++*runs; }
};

// Callers use the returned reference within the same statement, before another Add can grow the
// list.
Quavelo::TutorialContent& Add(TutorialData& data, TutorialID id, bool active = false) {
    data._tutorial.emplace_back();
    Quavelo::TutorialContent& c = data._tutorial.back();
    c._tutorialID = id;
    c._active = active;
    return c;
}

// Makes `next` start as a result of completing `c`. The content owns the execution from here on.
void Unlocks(Quavelo::TutorialContent& c, TutorialID next) {
    auto e = std::make_unique<Quavelo::UnlockTutorial>();
    e->_id = next;
    c._finishExecutions.push_back(std::move(e));
}

// Gives each test a started game and counts the start events per tutorial. The fixture has the
// same name as the component it tests, so the component has to be written as
// Quavelo::TutorialController throughout.
class TutorialController : public idletest::IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        StartGame(false);
        TutorialEvents::OnTutorialStart.Add(
            this, "count",
            [this](const TutorialID& id, const float&) { ++starts[static_cast<std::size_t>(id)]; });
    }
    void TearDown() override {
        TutorialEvents::OnTutorialStart.Remove(this, "count");
        IdleTest::TearDown();
    }
    // Puts the controller and TutorialStartGame on one object. The second turns OnGameStarted into
    // the completion of StartGame, so a test sets the chain going by raising that event, after
    // this call.
    Quavelo::TutorialController* Make(std::shared_ptr<TutorialData> data,
                                      bool saveExisted = false) {
        auto* o = platform::GameObject::Create("Tutorial");
        auto* c = o->AddComponent<Quavelo::TutorialController>(std::move(data), saveExisted);
        o->AddComponent<Quavelo::TutorialStartGame>();
        return c;
    }
    int Starts(TutorialID id) const { return starts[static_cast<std::size_t>(id)]; }
    // Indexed by the numeric value of the id without a bounds check, so it must have room for
    // every TutorialID.
    std::array<int, 15> starts{};
};

} // namespace

TEST_F(TutorialController, FreshChainStartsTheActiveOneThenWhatItUnlocks) {
    auto data = std::make_shared<TutorialData>();
    int stepRuns = 0;
    // Only StartGame is active. ShowPassages has no way to start except through this unlock, so
    // its single start proves that the chain was followed.
    Unlocks(Add(*data, TutorialID::StartGame, true), TutorialID::ShowPassages);
    Add(*data, TutorialID::ShowPassages)
        ._startActions.push_back(std::make_unique<CountingStep>(&stepRuns, 0.0f));
    Quavelo::TutorialController* controller = Make(data);
    // One event drives the whole chain: StartGame completes, its finish execution unlocks
    // ShowPassages, and that tutorial starts and runs its action. The frames give the action time
    // to run.
    GameEvents::OnGameStarted.Raise();
    game->Frames(3);

    EXPECT_TRUE(Saves::IsTutorialCompleted(TutorialID::StartGame));
    EXPECT_TRUE(Saves::IsTutorialUnlocked(TutorialID::ShowPassages));
    EXPECT_FALSE(Saves::IsTutorialCompleted(TutorialID::ShowPassages));
    EXPECT_EQ(Starts(TutorialID::ShowPassages), 1);
    EXPECT_EQ(stepRuns, 1);
    // ShowPassages counts as pending because it is unlocked and nothing has completed it, although
    // its start action is over.
    EXPECT_EQ(controller->Summary(), "completed=1 pending=[ShowPassages] lock=0");
}

TEST_F(TutorialController, CompletionsAreProcessedOnceAndStartActionsNeverStack) {
    auto data = std::make_shared<TutorialData>();
    int executions = 0, welcomeRuns = 0;
    Add(*data, TutorialID::StartGame, true);
    // Five seconds keep this action running through all the cases below, which pass one frame
    // each. That makes it the pending tutorial whose action could be stacked by mistake.
    Add(*data, TutorialID::WelcomeMessage, true)
        ._startActions.push_back(std::make_unique<CountingStep>(&welcomeRuns, 5.0f));
    Add(*data, TutorialID::TapToSpeedUp, true)
        ._finishExecutions.push_back(std::make_unique<CountingExecution>(&executions));
    Add(*data, TutorialID::ButtonUpgrade, true);
    Make(data);
    GameEvents::OnGameStarted.Raise();
    game->Frames(2);
    ASSERT_EQ(welcomeRuns, 1);
    // Taken after the first start, so that the later comparison sees only restarts caused by other
    // completions.
    const int welcomeStarts = Starts(TutorialID::WelcomeMessage);

    struct Case {
        const char* what;
        std::vector<TutorialID> reports; // raised in one frame
    };
    const Case cases[] = {
        {"two reports in one frame", {TutorialID::TapToSpeedUp, TutorialID::TapToSpeedUp}},
        {"a report after completion", {TutorialID::TapToSpeedUp}},
        // B completes while A (WelcomeMessage) waits in its start action.
        {"another completes while one is pending", {TutorialID::ButtonUpgrade}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (TutorialID id : c.reports) TutorialEvents::OnTutorialComplete.Raise(id);
        game->Frames(1);
        // The count is 1 after every case: the first case raises it from 0 once despite two
        // reports, and the others must leave it alone.
        EXPECT_EQ(executions, 1);
    }
    // A was started again (its components' hints restart) but its start action did not stack.
    EXPECT_GT(Starts(TutorialID::WelcomeMessage), welcomeStarts);
    EXPECT_EQ(welcomeRuns, 1);
    // Six seconds outlast the five-second action, so "still running" can no longer be what
    // prevents a replay. The repeated report has to be ignored because ButtonUpgrade is completed
    // already.
    game->Seconds(6.0);
    TutorialEvents::OnTutorialComplete.Raise(TutorialID::ButtonUpgrade);
    EXPECT_EQ(welcomeRuns, 1) << "a repeated completion must not replay the pending ones";
}

TEST_F(TutorialController, HouseLockLeftOverIsFreedAtStartAndSetAgainByItsTutorial) {
    struct Case {
        const char* what;
        bool lockingTutorialPending;
        int lockAfter;
    };
    for (const Case& c :
         {Case{"nothing pending", false, 0}, Case{"locking tutorial pending", true, 1}}) {
        SCOPED_TRACE(c.what);
        // Stands for a lock left in the save by an earlier run, so it is written before the
        // controller exists.
        Saves::HouseObjectBoughtLock().SetValue(1);
        auto data = std::make_shared<TutorialData>();
        Add(*data, TutorialID::StartGame);
        if (c.lockingTutorialPending) {
            // With this start action the final value is 1 again, but set by the pending tutorial.
            // With nothing pending, the leftover 1 must end as 0, or houses would stay locked with
            // no tutorial to free them.
            auto lock = std::make_unique<Quavelo::HouseObjectBoughtLockKey>();
            lock->_value = 1;
            Add(*data, TutorialID::TapToSpeedUp, true)._startActions.push_back(std::move(lock));
        }
        auto* controller = Make(data);
        int lockAtStart = -1;
        GameEvents::OnGameStarted.Add(
            this, "lock", [&lockAtStart] { lockAtStart = Saves::HouseObjectBoughtLock().Value(); });
        GameEvents::OnGameStarted.Raise();
        GameEvents::OnGameStarted.Remove(this, "lock");
        game->Frames(2);
        EXPECT_EQ(Saves::HouseObjectBoughtLock().Value(), c.lockAfter);
        // Without this, the controller of the first case would also hear the second case's
        // OnGameStarted.
        platform::GameObject::Destroy(&controller->gameObject());
        game->Frames(1);
    }
}

TEST_F(TutorialController, PreTutorialSaveForcesEveryCompletionWithoutStartingAny) {
    auto data = std::make_shared<TutorialData>();
    Add(*data, TutorialID::StartGame, true);
    Make(data, /*saveExisted=*/true);
    GameEvents::OnGameStarted.Raise();
    game->Frames(1);
    // The data lists only StartGame, yet every id is checked: the forced completion must cover
    // tutorials that the data doesn't mention.
    for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i)
        EXPECT_TRUE(Saves::IsTutorialCompleted(static_cast<TutorialID>(i))) << i;
    EXPECT_EQ(Saves::IsWorldMapAvailable().Value(), 1);
    EXPECT_EQ(Saves::IsOldTutorialFinished().Value(), 0) << "the older tutorial's flag stays";
    // StartGame is active in the data, so a controller that ran the normal chain before looking at
    // the old save would be caught here.
    EXPECT_EQ(Starts(TutorialID::StartGame), 0);
}

TEST(TutorialContent, ShippedChainLoadsAndEveryUnlockNamesAListedTutorial) {
    // This test runs without the game harness, so the content root has to be set before the data
    // is read.
    platform::Assets::SetContentRoot(std::string(QUAVELO_TEST_DIR) + "/../content");
    std::shared_ptr<TutorialData> data = Quavelo::ReadTutorialData();
    ASSERT_NE(data, nullptr);
    // Duplicate ids are refused on reading, so equal counts mean that each id has exactly one
    // entry.
    EXPECT_EQ(data->Tutorial().size(), TUTORIAL_ID_NAMES.size());
    for (const Quavelo::TutorialContent& c : data->Tutorial()) {
        for (const auto& e : c.Executions()) {
            // Executions without a target unlock nothing and have no name to look up.
            if (auto target = e->Target()) {
                EXPECT_NE(data->Find(*target), nullptr) << TutorialIDName(*target);
            }
        }
    }
    ASSERT_NE(data->Find(TutorialID::LevelUpNotification), nullptr);
    EXPECT_TRUE(data->Find(TutorialID::StartGame)->Active());
}

TEST(TutorialContent, FaultsNameTheFieldAndBothWaitSteps) {
    struct Case {
        const char* json;
        std::vector<const char*> mentions;
    };
    // Each text has a single fault. In the first, the bare name "WaitForSecond" fits two step
    // types, so the message must offer both full names for the writer to choose from.
    const Case cases[] = {
        {R"({"tutorial": [{"tutorialID": "StartGame", "startActions": [{"$type": "WaitForSecond",
            "time": 1}]}]})",
         {"startActions", "Quavelo.WaitForSecond", "DefaultTemplate.WaitForSecond"}},
        {R"({"tutorial": [{"tutorialID": "StartGame"}, {"tutorialID": "StartGame"}]})",
         {"tutorialID", "duplicate id StartGame"}},
        {R"({"tutorial": [{"tutorialID": "StartGame", "finishExecutions": [{"$type":
            "Quavelo.UnlockTutorial", "id": "NoSuchTutorial"}]}]})",
         {"finishExecutions", "id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json j = nlohmann::json::parse(c.json);
        platform::ContentReader reader(j, "Tutorial/TutorialData.json", "", nullptr);
        TutorialData data;
        try {
            ReadContent(reader, data);
            // Reached only if the faulty text was read without an exception. An exception of
            // another type is not caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            const std::string what = e.what();
            for (const char* m : c.mentions) EXPECT_NE(what.find(m), std::string::npos) << what;
        }
    }
}
