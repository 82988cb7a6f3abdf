// Label set-up and release, told to its view when it has one.
#include "transport/TransportMoneyLabel.h"

void TransportMoneyLabel::Initialize(double money, bool isCrit) {
    _money = isCrit ? money : 0.0;
    _isCrit = isCrit;
    _isReleased = false;
    if (_view != nullptr) _view->OnLabelStarted(*this);
}

void TransportMoneyLabel::AddMoney(double money) {
    _money += money;
    if (_view != nullptr) _view->OnLabelChanged(*this);
}

void TransportMoneyLabel::Release(ReleasedCallback onReleased) {
    _isReleased = true;
    if (_view != nullptr) _view->OnLabelReleased(*this);
    if (onReleased) onReleased(this);
}
