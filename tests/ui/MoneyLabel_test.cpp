// Money labels without a current continent stay empty and listen to nothing.
#include "platform/ui/text.h"
#include "ui/GameWorld.h"
#include "ui/InfobarTotalMoney.h"
#include "ui/MoneyLabel.h"

using MoneyLabelTest = uitest::GameWorld;

// Both labels write to the same Text, so output from either one would show up as a non-empty
// string after the frame.
TEST_F(MoneyLabelTest, NoCurrentContinentShowsNothing) {
    auto* o = platform::GameObject::Create("Money");
    auto* text = o->AddComponent<platform::ui::Text>();
    o->AddComponent<MoneyLabel>(text);
    o->AddComponent<Implementations::UI::InfobarTotalMoney>(text);
    engine->RunFrame();
    EXPECT_EQ(text->text(), "");
}

TEST_F(MoneyLabelTest, ShowMoneyUsesTheMoneyFormat) {
    auto* o = platform::GameObject::Create("Money");
    auto* text = o->AddComponent<platform::ui::Text>();
    // The suffix scales the number and two decimals remain: 1500 / 1000 gives 1.50k, 2.5e6 / 1e6
    // gives 2.50m, and 0 gets no suffix.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00"}, {1500.0, "1.50k"}, {2.5e6, "2.50m"}};
    for (auto [money, shown] : cases) {
        ShowMoney(text, money, MoneyLabel::PRECISION);
        EXPECT_EQ(text->text(), shown);
    }
}
