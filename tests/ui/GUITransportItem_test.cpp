// The profit line of the vehicle and lighthouse items: the share a vehicle adds, as the player
// reads it.
#include "ui/GUITransportItem.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(GUITransportItem, ProfitLineReadsTheAddedShare) {
    platform::Log::SetQuiet(true);
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    auto* label = platform::GameObject::Create("Profit")->AddComponent<platform::ui::Text>();
    struct Case {
        double profit;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0, "+0%"}, Case{1.0, "+0%"}, Case{3.75, "+275%"}, Case{13.25, "+1225%"}}) {
        GUITransportItem::WriteProfit(label, c.profit);
        EXPECT_EQ(label->text(), c.text) << "profit " << c.profit;
    }
}
