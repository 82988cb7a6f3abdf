// The waiting point's cashier marker: shown from the start, built unless the point is active at
// start, hidden when the point is disabled, and the point finds the passage it stands in.
#include "crowds/WaitingPoint.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "transport/ActivePassageComponent.h"

#include <gtest/gtest.h>

TEST(WaitingPoint, CashierMarkerFollowsActivityAtStartAndDisable) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto* passageObject = platform::GameObject::Create("passage");
    auto* passage = passageObject->AddComponent<ActivePassageComponent>();
    for (bool activeAtStart : {true, false}) {
        auto* object = platform::GameObject::Create("WaitingPoint", passageObject->transform());
        object->SetActive(false);
        auto* cashier = platform::GameObject::Create("Cashier", object->transform());
        cashier->SetActive(false);
        auto* point = object->AddComponent<WaitingPoint>();
        point->_cashierObject = cashier;
        point->_isActiveAtStart = activeAtStart;
        object->SetActive(true);
        EXPECT_TRUE(point->IsCashierShown()) << activeAtStart;
        EXPECT_TRUE(cashier->activeSelf()) << activeAtStart;
        EXPECT_EQ(point->IsCashierBuild(), !activeAtStart);
        EXPECT_EQ(point->Passage(), passage);
        point->SetEnabled(false);
        EXPECT_FALSE(point->IsActiveAtStart());
        EXPECT_FALSE(point->IsCashierShown());
        EXPECT_FALSE(cashier->activeSelf());
    }
}
