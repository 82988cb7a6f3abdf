// Display, unlock and open checks of the authored passages over a stand-in continent view.
#include "passages/PassageSettings.h"

#include "passages/PassageRecords.h"
#include "platform/assets.h"

#include <gtest/gtest.h>

namespace {
class View : public IContinentConditionView {
public:
    int level = 1;
    double money = 0;
    std::vector<Passage> passages;
    int Level() const override { return level; }
    const Passage* FindPassage(const std::string& id) const override {
        for (const auto& p : passages)
            if (p.Id == id) return &p;
        return nullptr;
    }
    double Money() const override { return money; }
    void SetMoney(double v) override { money = v; }
};
} // namespace

TEST(PassageSettings, ConditionsOfAuthoredPassages) {
    auto p1 = platform::Assets::Load<PassageSettings>("Passages/passage_1");
    auto p2 = platform::Assets::Load<PassageSettings>("Passages/passage_2");
    auto example = platform::Assets::Load<PassageSettings>("Passages/passage_example");
    View v;
    EXPECT_TRUE(p1->CheckIsOpen(v));           // free buy condition
    EXPECT_FALSE(p2->CheckIsOpen(v));          // empty list: not bought at start
    EXPECT_TRUE(example->CheckIsDisplayed(v)); // no display list: always shown
    PassageSettings noBuyList;
    EXPECT_TRUE(noBuyList.CheckIsOpen(v)); // no buy list: bought at start
    EXPECT_EQ(p1->LevelToUnlock(), 0);
    EXPECT_FALSE(p2->CheckIsDisplayed(v)); // passage_1 has no record yet
    Passage first;
    first.Id = "passage_1";
    v.passages.push_back(std::move(first));
    EXPECT_FALSE(p2->CheckIsDisplayed(v));
    v.passages[0].IsBought = true;
    EXPECT_TRUE(p2->CheckIsDisplayed(v));
    EXPECT_FALSE(p2->CheckIsUnlock(v));
    v.level = p2->LevelToUnlock();
    EXPECT_TRUE(p2->CheckIsUnlock(v));
}
