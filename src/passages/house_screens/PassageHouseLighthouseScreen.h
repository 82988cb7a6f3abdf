// The lighthouse screen: the lighthouse's upgrade item and the picture of its current stage.
// It listens to the lighthouse's levels only while open, so reopening never stacks listeners.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

struct UpgradebleInfo;
namespace platform::ui {
class Button;
}
class GUIUpgradebleItem;
class PassageComponent;
class PassageLightHouseDataController;

class PassageHouseLighthouseScreen : public Modules::UI::GUIScreen,
                                     public Modules::UI::IDataConsumer {
public:
    struct Parts {
        // The lighthouse item's node (a plain item is added when none is authored).
        platform::GameObject* lighthouseItem = nullptr;
        // Where the stage picture is placed; the screen's own object when not authored.
        platform::GameObject* visualTransform = nullptr;
        platform::ui::Button* closeButton = nullptr;
    };

    explicit PassageHouseLighthouseScreen(Parts parts);

    // Expects the lighthouse's controller and the passage runtime that owns it.
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void Close();

    GUIUpgradebleItem* LighthouseItem() const;
    platform::GameObject* CreatedVisual() const { return _createdVisual; }
    const UpgradebleInfo* CurrentInfo() const { return _currentInfo; }
    // How many lighthouse upgrades this screen has heard.
    int UpgradesHeard() const { return _upgradesHeard; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void HideInternal() override { Unlisten(); }

private:
    void Unlisten();
    void OnUpgraded(PassageLightHouseDataController* const&);
    void RefreshPicture();
    PassageLightHouseDataController* Data() const;

    Parts _parts;
    platform::Ref<PassageComponent> _owner;
    PassageLightHouseDataController* _passageLightHouseData = nullptr;
    platform::GameObject* _createdVisual = nullptr;
    const UpgradebleInfo* _currentInfo = nullptr;
    platform::ui::Button* _hooked = nullptr;
    bool _listening = false;
    int _upgradesHeard = 0;
};
