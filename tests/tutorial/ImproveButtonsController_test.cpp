// Evolve slots per passage: the first objects to ask take the slots, a video evolve frees one,
// and the list lives in the passage's save file.
#include "core/Saves.h"
#include "core/saves/Serializer.h"
#include "support/IdleGameHarness.h"
#include "tutorial/ImproveButtonsController.h"
#include "tutorial/PassageImproveData.h"
#include "tutorial/PassageImproveDataTraits.h"

using Prefs = Modules::Saves::Saves;

// Runs ImproveButtonsController inside a started game and checks it from two sides: the answer
// EvolveLogic gives, and the list the serializer reads back under the passage's name. The tests
// ask for slots, give them back with RemoveEvolveFromList and read the record again after a step,
// so a right answer with a wrong save still fails. Steps within a test build on what earlier ones
// saved.
class ImproveButtonsControllerTest : public idletest::IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        StartGame(false);
        keeper = platform::GameObject::Create("Keeper")->AddComponent<ImproveButtonsController>();
    }
    static std::vector<std::string> Saved(const std::string& passage) {
        auto data = Quavelo::Save::Serializer::Load<Quavelo::PassageImproveData>(passage);
        return data && data->Objects ? *data->Objects : std::vector<std::string>{"<none>"};
    }
    ImproveButtonsController* keeper = nullptr;
};

TEST_F(ImproveButtonsControllerTest, FirstAskersTakeTheSlotsUntilOneIsFreed) {
    // The answers in the table hold for three slots only, so another default stops the test here.
    ASSERT_EQ(Prefs::UpgradeAdsButtonsCount().Value(), 3);
    struct Step {
        enum { Ask, Free } op;
        const char* passage;
        const char* id;
        bool answer;
        std::vector<std::string> saved;
    };
    // The rows share state and can't be reordered. Asking again as "a" is granted without a second
    // entry; "d" is refused while a, b, c hold the slots and gets in once "b" is freed, at the end
    // of the list.
    const Step steps[] = {
        {Step::Ask, "passage_1", "a", true, {"a"}},
        {Step::Ask, "passage_1", "a", true, {"a"}},
        {Step::Ask, "passage_1", "b", true, {"a", "b"}},
        {Step::Ask, "passage_1", "c", true, {"a", "b", "c"}},
        {Step::Ask, "passage_1", "d", false, {"a", "b", "c"}},
        {Step::Ask, "passage_2", "d", true, {"d"}},             // another passage has its own slots
        {Step::Free, "passage_1", "x", false, {"a", "b", "c"}}, // not listed: nothing changes
        {Step::Free, "passage_1", "b", false, {"a", "c"}},
        {Step::Ask, "passage_1", "d", true, {"a", "c", "d"}},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        if (s.op == Step::Ask)
            EXPECT_EQ(keeper->EvolveLogic(s.passage, s.id), s.answer);
        else
            keeper->RemoveEvolveFromList(s.passage, s.id);
        EXPECT_EQ(Saved(s.passage), s.saved);
    }
    // Another keeper (one sits next to every evolve button) reads the same slots.
    auto* other = platform::GameObject::Create("Other")->AddComponent<ImproveButtonsController>();
    // The saved list is a, c, d by now, so a controller that has granted nothing itself must still
    // refuse.
    EXPECT_FALSE(other->EvolveLogic("passage_1", "e"));
}

TEST_F(ImproveButtonsControllerTest, NullListOnDiskReadsAsEmpty) {
    Quavelo::PassageImproveData data;
    data.Objects = nullptr;
    Quavelo::Save::Serializer::Save("passage_1", data);
    EXPECT_TRUE(keeper->EvolveLogic("passage_1", "a"));
    EXPECT_EQ(Saved("passage_1"), std::vector<std::string>{"a"});
}

TEST_F(ImproveButtonsControllerTest, SlotCountBoundsTheFirstRecordToo) {
    struct Case {
        int count;
        std::vector<bool> answers; // for "a", "b", "c", "d" in turn
        std::vector<std::string> saved;
    };
    const Case cases[] = {
        {0, {false, false, false, false}, {}},
        {1, {true, false, false, false}, {"a"}},
        {3, {true, true, true, false}, {"a", "b", "c"}},
    };
    int passage = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Prefs::UpgradeAdsButtonsCount().SetValue(c.count);
        // A new passage for each count keeps earlier grants out: count 0 uses passage_1, count 1
        // passage_2, count 3 passage_3.
        const std::string name = "passage_" + std::to_string(++passage);
        const char* ids[] = {"a", "b", "c", "d"};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(keeper->EvolveLogic(name, ids[i]), c.answers[i]) << ids[i];
        // The record exists (saved) even when it holds nothing.
        EXPECT_EQ(Saved(name), c.saved);
    }
}
