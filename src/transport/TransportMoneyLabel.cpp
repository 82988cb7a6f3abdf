// Label set-up and release.
#include "transport/TransportMoneyLabel.h"

void TransportMoneyLabel::Initialize(double money, bool isCrit) {
    _money = isCrit ? money : 0.0;
    _isCrit = isCrit;
    _isReleased = false;
}

void TransportMoneyLabel::Release(ReleasedCallback onReleased) {
    _isReleased = true;
    if (onReleased) onReleased(this);
}
