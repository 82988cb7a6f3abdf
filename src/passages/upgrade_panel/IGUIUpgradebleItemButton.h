// The contract every button under an upgrade item keeps: it is bound to the item's upgradable
// object and decides for itself whether it shows; a click can also be performed from code.
#pragma once

class IUpgradebleController;

class IGUIUpgradebleItemButton {
public:
    virtual ~IGUIUpgradebleItemButton() = default;
    // Null unbinds: the button hides and stops listening.
    virtual void Initialize(IUpgradebleController* controller) = 0;
    // The button's click handler, as if the player had tapped it.
    virtual void SimulateClick() = 0;
};
