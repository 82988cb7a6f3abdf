// Development controls of the booster HUD: propose a given kind on the current continent now
// (`--dev` runs, scripts and screenshots), and the debug panel's button that only goes back.
#pragma once

#include "boosters/BoosterType.h"
#include "ui/ClickListener.h"

namespace Booster {

class ProposeBoosterButton : public Modules::UI::ClickListener {
public:
    explicit ProposeBoosterButton(BoosterType type) : _type(type) {}

protected:
    void OnClick() override;

private:
    BoosterType _type;
};

class ShowBoosterPopupDebugButton : public Modules::UI::ClickListener {
public:
    explicit ShowBoosterPopupDebugButton(BoosterType boosterId) : _boosterId(boosterId) {}

protected:
    void OnClick() override;

private:
    BoosterType _boosterId;
};

} // namespace Booster
