// Money labels: without a current continent they stay empty and listen to nothing; with one
// they write the balance once a frame.
#include "core/DoubleConverter.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentDataController.h"
#include "economy/ContinentsController.h"
#include "platform/ui/text.h"
#include "support/IdleGameHarness.h"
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

// Payments land many times a frame; the labels write their text once, at the end of it, and
// then show the balance as it stands.
class MoneyLabelGame : public idletest::IdleTest {};

TEST_F(MoneyLabelGame, TextCatchesUpOnceAtTheEndOfTheFrame) {
    idletest::IdleGame& g = StartGame();
    auto* o = platform::GameObject::Create("Money");
    auto* infobar = o->AddComponent<platform::ui::Text>();
    o->AddComponent<Implementations::UI::InfobarTotalMoney>(infobar);
    auto* current = o->AddComponent<platform::ui::Text>();
    const bool hasCurrent = ContinentsController::CurrentContinent() != nullptr;
    if (hasCurrent) o->AddComponent<MoneyLabel>(current);
    g.Frames(1);
    auto& data = g.Continent().ContinentDataController();
    const std::string before = infobar->text();
    for (double m : {1500.0, 2.5e6, 7.0e9}) data.SetMoney(m);
    EXPECT_EQ(infobar->text(), before);
    g.Frames(1);
    // Passive income may have landed in that frame too: the label shows the balance now.
    std::string expected(DoubleConverter::MAX_TEXT, '\0');
    expected.resize(DoubleConverter::FormatDoubleTo(expected.data(), expected.size(), data.Money(),
                                                    MoneyLabel::PRECISION, false));
    EXPECT_EQ(infobar->text(), expected);
    if (hasCurrent) {
        EXPECT_EQ(current->text(), expected);
    }
}
