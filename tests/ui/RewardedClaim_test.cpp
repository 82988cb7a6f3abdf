// The rewarded-claim guard: one claim per opening, a pending video blocks both buttons, a
// result for an earlier opening is dropped, and closing during a video leaves nothing pending.
#include "ui/RewardedClaim.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One step a popup takes on its guard.
enum class Step { Open, Close, Claim, Begin, EndFirst, EndLast };

struct Case {
    const char* name;
    std::vector<Step> steps;
    int claims;        // TryClaim calls that succeeded
    int grantsKept;    // EndVideo calls that were accepted
    bool canPress;     // after the last step
    bool videoPending; // after the last step
};

class RewardedClaimTable : public testing::TestWithParam<Case> {};

TEST_P(RewardedClaimTable, Runs) {
    const Case& c = GetParam();
    RewardedClaim guard;
    std::vector<RewardedClaim::Ticket> tickets;
    int claims = 0;
    int kept = 0;
    for (Step s : c.steps) {
        switch (s) {
        case Step::Open:
            guard.Open();
            break;
        case Step::Close:
            guard.Close();
            break;
        case Step::Claim:
            // The screens ask CanPress before a press claims.
            if (guard.CanPress() && guard.TryClaim()) ++claims;
            break;
        case Step::Begin:
            if (guard.CanPress()) tickets.push_back(guard.BeginVideo());
            break;
        case Step::EndFirst:
            if (!tickets.empty() && guard.EndVideo(tickets.front())) ++kept;
            break;
        case Step::EndLast:
            if (!tickets.empty() && guard.EndVideo(tickets.back())) ++kept;
            break;
        }
    }
    EXPECT_EQ(claims, c.claims);
    EXPECT_EQ(kept, c.grantsKept);
    EXPECT_EQ(guard.CanPress(), c.canPress);
    EXPECT_EQ(guard.IsVideoPending(), c.videoPending);
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Guard, RewardedClaimTable,
    testing::Values(
        Case{"ClaimOnce", {S::Open, S::Claim, S::Claim}, 1, 0, false, false},
        Case{"ReopenClaimsAgain",
             {S::Open, S::Claim, S::Close, S::Open, S::Claim},
             2,
             0,
             false,
             false},
        Case{"PendingBlocksBoth", {S::Open, S::Begin, S::Claim, S::Begin}, 0, 0, false, true},
        Case{"GrantThenClaim", {S::Open, S::Begin, S::EndLast, S::Claim}, 1, 1, false, false},
        Case{"EarlierOpeningDropped",
             {S::Open, S::Begin, S::Close, S::Open, S::EndFirst},
             0,
             0,
             true,
             false},
        Case{"EarlierDroppedNewKept",
             {S::Open, S::Begin, S::Close, S::Open, S::Begin, S::EndFirst, S::EndLast},
             0,
             1,
             true,
             false},
        Case{"CloseDuringVideo", {S::Open, S::Begin, S::Close}, 0, 0, true, false},
        Case{"CloseDuringVideoThenGrant",
             {S::Open, S::Begin, S::Close, S::EndLast},
             0,
             0,
             true,
             false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RewardedClaim, TicketStaysCurrentUntilTheOpeningEnds) {
    RewardedClaim guard;
    guard.Open();
    const RewardedClaim::Ticket t = guard.BeginVideo();
    EXPECT_TRUE(guard.IsCurrent(t));
    guard.Close();
    EXPECT_FALSE(guard.IsCurrent(t));
}

} // namespace
