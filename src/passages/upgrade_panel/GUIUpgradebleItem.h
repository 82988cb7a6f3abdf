// One upgradable object (vehicle, crew member, lighthouse) shown above its buttons: binding it
// re-initialises every item button below, inactive ones included, so after each purchase exactly
// the right button shows. The item views derive from it for their own labels.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

class IUpgradebleController;
class PassageComponent;

class GUIUpgradebleItem : public platform::Component {
public:
    // `owner` is the passage runtime that owns the controller. Once it is gone (a continent reset
    // destroys it) the item and its buttons treat the controller as absent and never touch it.
    void Initialize(IUpgradebleController* controller, PassageComponent* owner = nullptr);
    void OnDataUpdated();

    // Null when unbound or when the owning runtime has gone.
    IUpgradebleController* Controller() const;
    PassageComponent* Owner() const { return _owner.Get(); }

    // The nearest item at or above `object`, or null.
    static GUIUpgradebleItem* Of(const platform::GameObject& object);

protected:
    virtual void InitializeInternal() {}
    virtual void UpdateDataInternal() {}

    IUpgradebleController* _upgradebleController = nullptr;

private:
    platform::Ref<PassageComponent> _owner;
    bool _hasOwner = false;
};
