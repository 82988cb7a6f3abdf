// Coins for delivered money: at most one per 60 ms of real time, the rest merged into one coin
// that stands for their sum; pitch rises a little with the sum and stops at its cap.
#include "ui/CoinRateLimiter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Burst {
    const char* name;
    int deliveries;
    double spacing; // seconds between deliveries
    int coins;      // coins heard, the merged ones flushed at the end of each 1/60 s frame
};

// Drives the limiter as the game does: deliveries inside frames of 1/60 s, a flush after each
// frame. Returns the coins and checks that no money goes unheard.
int PlayBurst(const Burst& b, double& heardMoney) {
    CoinRateLimiter limiter;
    heardMoney = 0.0;
    int coins = 0;
    double amount = 0.0;
    const double frame = 1.0 / 60.0;
    const double end = b.deliveries * b.spacing + 1.0;
    int next = 0;
    for (double t = 0.0; t < end; t += frame) {
        while (next < b.deliveries && next * b.spacing < t + frame) {
            if (limiter.Offer(next * b.spacing, 10.0, amount)) {
                ++coins;
                heardMoney += amount;
            }
            ++next;
        }
        if (limiter.Flush(t + frame, amount)) {
            ++coins;
            heardMoney += amount;
        }
    }
    return coins;
}

TEST(AudioCoinRateLimit, BurstsMergeIntoCoinsAtMostEverySixtyMilliseconds) {
    const Burst bursts[] = {
        {"one delivery", 1, 0.0, 1},
        {"two well apart", 2, 0.5, 2},
        {"two 10 ms apart", 2, 0.01, 2}, // the second is merged and heard 60 ms later
        {"100 at the same instant", 100, 0.0, 2},
        // 0, 60, ... 960 ms, and the merged rest after the last: 18 coins, not 100.
        {"100 in one second (a passage at 10x)", 100, 0.01, 18},
        {"100 spaced 100 ms", 100, 0.1, 100},
        {"50 spaced 70 ms", 50, 0.07, 50},
    };
    for (const Burst& b : bursts) {
        double heard = 0.0;
        EXPECT_EQ(PlayBurst(b, heard), b.coins) << b.name;
        EXPECT_DOUBLE_EQ(heard, 10.0 * b.deliveries) << b.name << ": merged money is not lost";
    }
}

TEST(AudioCoinRateLimit, NoTwoCoinsCloserThanTheSpacing) {
    CoinRateLimiter limiter;
    std::vector<double> heard;
    double amount = 0.0;
    for (int i = 0; i < 1000; ++i) {
        const double t = i * 0.007;
        if (limiter.Offer(t, 1.0, amount)) heard.push_back(t);
        if (limiter.Flush(t + 0.003, amount)) heard.push_back(t + 0.003);
    }
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_GE(heard[i] - heard[i - 1], CoinRateLimiter::MIN_SPACING - 1e-9);
}

TEST(AudioCoinRateLimit, PitchRisesWithTheSumAndIsCapped) {
    struct Case {
        double amount;
        float pitch;
    };
    const Case cases[] = {{0.0, 1.0f}, {1.0, 1.0f},   {10.0, 1.025f},
                          {1e4, 1.1f}, {1e10, 1.25f}, {1e30, 1.25f},
                          {NAN, 1.0f}, {-5.0, 1.0f},  {INFINITY, 1.25f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CoinRateLimiter::PitchFor(c.amount), c.pitch, 1e-6f) << c.amount;
}

} // namespace
