// What every item button shares: its binding to the item's upgradable object, showing and hiding
// itself, a money subscription held only while it is enabled (removed before it is added again),
// and the one way every face buys: the shared purchase functions.
#pragma once

#include "passages/upgrade_panel/IGUIUpgradebleItemButton.h"
#include "platform/component.h"
#include "platform/handle.h"

#include <functional>
#include <string_view>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
class ContinentComponent;
class IUpgradebleController;
class UiAnimator;
namespace Purchases {
enum class ItemFace;
}

class GUIUpgradebleItemButtonBase : public platform::Component, public IGUIUpgradebleItemButton {
public:
    static constexpr std::string_view BOUNCE_TRIGGER = "Upgrade";

    void SimulateClick() override { OnClick(); }
    IUpgradebleController* Upgradeble() const { return _upgradeble; }
    bool IsListeningMoney() const { return _listening; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // "${0}" with the money format (factor 100).
    static void WritePrice(platform::ui::Text* label, double price);
    // `prefix` then the whole number.
    static void WriteNumber(platform::ui::Text* label, std::string_view prefix, int value);
    static void Bounce(UiAnimator* animator);
    static void OpenMain();

protected:
    virtual void OnClick() = 0;
    // Money changed while the button is enabled.
    virtual void OnMoneyChanged() {}
    // Buttons whose face never depends on the balance keep no money subscription.
    virtual bool WantsMoney() const { return true; }

    // Stores the controller; an enabled button moves its money subscription to the current
    // continent.
    void Bind(IUpgradebleController* controller);
    void SetShown(bool on);
    // The bound controller while it is still the item's and its runtime lives; otherwise null.
    IUpgradebleController* LiveController() const;
    // A step may be taken only on the level that was shown and below the cap.
    static bool CanTakeStep(const IUpgradebleController& controller, int shownLevel);
    ContinentComponent* Continent() const;
    double Money() const;
    int ContinentLevel() const;
    // The step through the shared purchase function at the price the face showed. A face whose
    // price went stale (the coefficient moved since it was drawn) is redrawn, so the next tap
    // pays what it then shows.
    bool Purchase(IUpgradebleController& controller, Purchases::ItemFace face, double shownPrice,
                  const std::function<void()>& beforeLevel = {});
    void RefreshParentItem();
    // Listens to `button`'s clicks (dropping an earlier one) until UnhookClick: the face's own
    // button, hooked when it is enabled.
    void HookClick(platform::ui::Button* button);
    void UnhookClick();

    IUpgradebleController* _upgradeble = nullptr;
    platform::Ref<ContinentComponent> _continentComponent;

private:
    void OnHookedClick() { OnClick(); }
    platform::ui::Button* _hooked = nullptr;
    void ListenMoney();
    void StopListeningMoney();
    void OnMoneyAmountChanged(const double& money);

    bool _listening = false;
};
