// Binding an upgrade item and handing its controller to every button below it.
#include "passages/upgrade_panel/GUIUpgradebleItem.h"

#include "passages/PassageComponent.h"
#include "passages/upgrade_panel/IGUIUpgradebleItemButton.h"
#include "platform/object.h"
#include "platform/transform.h"

void GUIUpgradebleItem::Initialize(IUpgradebleController* controller, PassageComponent* owner) {
    _upgradebleController = controller;
    _owner = owner;
    _hasOwner = owner != nullptr;
    InitializeInternal();
    OnDataUpdated();
}

IUpgradebleController* GUIUpgradebleItem::Controller() const {
    if (_hasOwner && _owner.Get() == nullptr) return nullptr;
    return _upgradebleController;
}

void GUIUpgradebleItem::OnDataUpdated() {
    IUpgradebleController* controller = Controller();
    // An item view placed inside this item (a shared layout in a screen's slot) takes the same
    // binding and serves the buttons below it.
    for (GUIUpgradebleItem* nested :
         gameObject().GetComponentsInChildren<GUIUpgradebleItem>(true)) {
        if (nested == this) continue;
        const platform::Transform* parent = nested->gameObject().transform().parent();
        if (parent != nullptr && Of(parent->gameObject()) == this)
            nested->Initialize(controller, _owner.Get());
    }
    for (auto* component : gameObject().GetComponentsInChildren<platform::Component>(true)) {
        auto* button = dynamic_cast<IGUIUpgradebleItemButton*>(component);
        if (button != nullptr && Of(component->gameObject()) == this)
            button->Initialize(controller);
    }
    if (controller != nullptr) UpdateDataInternal();
}

GUIUpgradebleItem* GUIUpgradebleItem::Of(const platform::GameObject& object) {
    for (const platform::Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (auto* item = t->gameObject().GetComponent<GUIUpgradebleItem>()) return item;
    return nullptr;
}
