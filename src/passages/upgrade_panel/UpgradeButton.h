// One passage-wide upgrade button of the game screen (capacity, duration or income): a tap buys
// one level, a hold buys one at once and then one per click interval of unscaled frame time, and
// an unaffordable button may be offered free for a rewarded video.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/event_handlers.h"
#include "ui/ButtonBouncer.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
class CrewMemberMechanic;
class PassageComponent;
class PassageTransportUpgradesData;

class UpgradeButton : public platform::Component,
                      public IBounceButton,
                      public platform::ui::IPointerDownHandler,
                      public platform::ui::IPointerUpHandler {
public:
    static constexpr float DEFAULT_CLICK_INTERVAL = 0.15f;

    struct Parts {
        platform::ui::Text* levelText = nullptr;
        platform::ui::Text* priceText = nullptr;
        platform::ui::Text* nameText = nullptr;
        platform::GameObject* upgradeAvailableObject = nullptr;
        platform::GameObject* freeVideoPriceRoot = nullptr;
        platform::GameObject* generalPriceRoot = nullptr;
        // The money price face's background: one colour while the bank covers the price (or
        // the cap is reached), another while it does not, so a glance tells them apart.
        platform::ui::Image* priceFaceImage = nullptr;
        platform::Color enoughMoneyColor{1.0f, 0.8f, 0.25f, 1.0f};
        platform::Color notEnoughMoneyColor{0.55f, 0.55f, 0.6f, 1.0f};
    };

    UpgradeButton(std::string upgradeId, Parts parts, float clickInterval = DEFAULT_CLICK_INTERVAL);

    // OnNeedBounce comes from IBounceButton, so a ButtonBouncer on the object bounces it.
    static inline platform::Event<> OnVideoUpgradeTaken;

    // Binds the button to one passage's upgrade line. A different line drops the previous
    // subscription and stops a hold; null data unbinds.
    void Initialize(PassageTransportUpgradesData* data, const CrewMemberMechanic* mechanic,
                    PassageComponent* passage);
    void Unbind();
    void UpdateData();
    void UpdateAvailability();
    // Affordability only, for money changes: flags and marker, no label work unless it shows.
    void UpdateMoney();
    void Upgrade();

    const std::string& UpgradeId() const { return _upgradeId; }
    PassageTransportUpgradesData* Data() const { return _data; }
    bool IsVideoUpgrade() const { return _isVideoUpgrade; }
    void SetIsVideoUpgrade(bool value);
    bool IsEnoughMoney() const { return _isEnoughMoney; }
    bool IsMaxLevel() const { return _isMaxLevel; }
    bool IsHolding() const { return _holding; }
    double CurrentPrice() const { return _currentPrice; }

    void OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsBound() const;
    double CurrentMoney() const;
    void StopHold();
    void OnDataUpgraded(PassageTransportUpgradesData* const& data);
    void OnPassageDestroying(PassageComponent* const& passage);
    void WriteLevel(int level);
    void WritePrice();

    std::string _upgradeId;
    Parts _parts;
    float _clickInterval;
    PassageTransportUpgradesData* _data = nullptr;
    const CrewMemberMechanic* _mechanic = nullptr;
    platform::Ref<PassageComponent> _passage;
    double _currentPrice = 0.0;
    int _currentUpgradeLevel = -1;
    bool _isVideoUpgrade = false;
    bool _isEnoughMoney = false;
    bool _isMaxLevel = false;
    // The hold: one per button, advanced in Update.
    bool _holding = false;
    float _accumulator = 0.0f;
    std::int64_t _pressFrame = -1;
    // What the labels show now, so an unchanged refresh writes nothing.
    int _shownLevel = -1;
    double _shownPrice = -1.0;
    int _shownPriceFace = -1;
    std::array<char, 128> _buffer{};
};
