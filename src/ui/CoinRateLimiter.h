// Keeps the coin cue from machine-gunning when many labels land at once (several vessels, or a
// sped-up passage): at most one coin per 60 ms of real time; deliveries inside that gap merge
// into one coin that sounds when the gap is over and stands for their summed money.
#pragma once

#include <limits>

class CoinRateLimiter {
public:
    static constexpr double MIN_SPACING = 0.06;

    // A delivery of `money` at `now` (unscaled seconds). True when a coin sounds now; `amount`
    // is then the money it stands for (this delivery and any merged before it).
    bool Offer(double now, double money, double& amount);
    // True when merged deliveries are owed a coin by `now`; `amount` as for Offer.
    bool Flush(double now, double& amount);
    void Reset();

    // A little higher for bigger sums: +2.5 % per power of ten, at most +25 %.
    static float PitchFor(double amount);

private:
    double _last = -std::numeric_limits<double>::infinity();
    double _pending = 0.0;
    bool _hasPending = false;
};
