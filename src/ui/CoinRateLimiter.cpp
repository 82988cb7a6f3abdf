// Coin spacing and pitch.
#include "ui/CoinRateLimiter.h"

#include <algorithm>
#include <cmath>

// Spaces coins by the time of the last one sounded; money arriving too early is summed until a
// later Offer or Flush releases it, with invalid or negative sums counted as 0.
bool CoinRateLimiter::Offer(double now, double money, double& amount) {
    const double value = std::isfinite(money) && money > 0.0 ? money : 0.0;
    if (now - _last >= MIN_SPACING) {
        amount = value + (_hasPending ? _pending : 0.0);
        _pending = 0.0;
        _hasPending = false;
        _last = now;
        return true;
    }
    _pending += value;
    _hasPending = true;
    return false;
}

bool CoinRateLimiter::Flush(double now, double& amount) {
    if (!_hasPending || now - _last < MIN_SPACING) return false;
    amount = _pending;
    _pending = 0.0;
    _hasPending = false;
    _last = now;
    return true;
}

void CoinRateLimiter::Reset() {
    *this = CoinRateLimiter();
}

// An amount of 1000 gives 1 + 0.025 * 3 = 1.075; NaN gives 1.
float CoinRateLimiter::PitchFor(double amount) {
    if (!(amount > 1.0)) return 1.0f;
    const double rise = std::min(0.25, 0.025 * std::log10(amount));
    return static_cast<float>(1.0 + rise);
}
