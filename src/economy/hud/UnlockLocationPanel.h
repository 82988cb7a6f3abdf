// The HUD panel that offers the passage on screen for sale: its price (tinted by whether the
// balance covers it) or, while its unlock conditions fail, the continent level it needs. It
// follows the owning continent's money while shown and buys through the passage runtime.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"

#include <string>

class ActivePassageComponent;
class ContinentComponent;
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui

// Embedded in the HUD and driven by the passage purchase controller rather than opened through
// the panel history, so it is a plain component with its own Show and Hide.
class UnlockLocationPanel : public platform::Component {
public:
    struct Parts {
        platform::ui::Image* iconImage = nullptr;
        platform::ui::Button* buyPassageButton = nullptr;
        platform::ui::Button* closeButton = nullptr;
        platform::ui::Text* priceLabel = nullptr;
        platform::GameObject* rootObject = nullptr;
        platform::ui::Image* buyButtonImage = nullptr;
        std::string enoughMoneyButtonSprite;
        std::string notEnoughMoneyButtonSprite;
        platform::Color enoughMoneyColor{1.0f, 1.0f, 1.0f, 1.0f};
        platform::Color notEnoughMoneyColor{0.6f, 0.6f, 0.6f, 1.0f};
    };

    static inline platform::Event<bool> OnActiveChanged;
    static inline platform::Event<> OnClosed;

    explicit UnlockLocationPanel(Parts parts) : _parts(std::move(parts)) {}

    void Show(ActivePassageComponent* passage);
    void Hide();
    void Check();
    void OnBuyClicked();
    void OnCloseClicked();

    ActivePassageComponent* PassageToBuy() const { return _passageToBuy.Get(); }
    bool IsShown() const;
    const std::string& PriceText() const;
    bool IsBuyClickable() const;

    // Hiding the HUD drops the listeners; the purchase controller shows the panel again.
    void OnDisable() override;

private:
    void Listen(bool on);
    void FollowMoney(ContinentComponent* continent);
    void OnMoneyAmountChanged(const double& money);

    Parts _parts;
    platform::Ref<ActivePassageComponent> _passageToBuy;
    platform::Ref<ContinentComponent> _continentComponent;
    bool _listening = false;
};
