// Display, unlock and open checks of the authored passages over a stand-in continent view.
#include "passages/PassageSettings.h"

#include "economy/ReferenceCases.h"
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

// Condition lists read from content (absent, [] and mixed lists of every condition class)
// against the reference table, each over continents at several levels, passage records and
// balances; the buy conditions' own checks run in list order, each Buy charging the view.
TEST(PassageSettings, ConditionsMatchReferenceTable) {
    namespace rc = referencecases;
    const nlohmann::json table = rc::Load("conditions")["passages"];
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        PassageSettings s;
        platform::ContentReader r(c["content"], "conditions.json");
        RegisterPassageContentTypes();
        r.Optional("unlockConditions", s._unlockConditions);
        r.Optional("displayConditions", s._displayConditions);
        r.Optional("buyConditions", s._buyConditions);
        r.Done();
        View v;
        v.level = c["level"];
        v.money = rc::Num(c["money"]);
        for (const auto& p : c["passages"]) {
            Passage record;
            record.Id = p["id"];
            record.IsBought = p["isBought"];
            v.passages.push_back(std::move(record));
        }
        const std::string where = c["content"].dump() + " at level " + std::to_string(v.level) +
                                  " with " + c["passages"].dump();
        EXPECT_EQ(s.LevelToUnlock(), c["levelToUnlock"].get<int>()) << where;
        EXPECT_EQ(s.CheckIsUnlock(v), c["unlock"].get<bool>()) << where;
        EXPECT_EQ(s.CheckIsDisplayed(v), c["displayed"].get<bool>()) << where;
        EXPECT_EQ(s.CheckIsOpen(v), c["open"].get<bool>()) << where;
        std::vector<bool> checks;
        if (s.BuyConditions())
            for (const auto& buy : *s.BuyConditions()) {
                checks.push_back(buy->Check(v));
                buy->Buy(v);
            }
        EXPECT_EQ(checks, c["buyChecks"].get<std::vector<bool>>()) << where;
        EXPECT_EQ(v.money, rc::Num(c["moneyAfterBuys"])) << where;
    }
}
