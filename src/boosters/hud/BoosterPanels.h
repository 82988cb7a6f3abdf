// The three booster offer panels and their accept button. Accepting plays a rewarded video;
// its grant starts the booster on the continent the offer was accepted on.
#pragma once

#include "boosters/BoosterType.h"
#include "platform/component.h"
#include "platform/event.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

#include <functional>

class BoosterSettings;
class BoosterCollectSettings;
class BoosterIncomeSettings;
class BoosterAutoTapSettings;
class ContinentComponent;

namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui

namespace Booster {

// Starts `type` on `continent` for a granted video: dropped with a log line when that
// continent went in the meantime. Opens Main unless the kind is Collect1. False when dropped.
bool GrantBooster(platform::Ref<ContinentComponent> continent, BoosterType type);

class BoosterPanelAcceptButton : public platform::Component {
public:
    explicit BoosterPanelAcceptButton(platform::ui::Button* button) : _button(button) {}

    platform::Event<> OnAccepted;
    const BoosterSettings* _boosterSettings = nullptr;

    // Asks for the video for the current continent.
    void Accept();

    void Awake() override;
    void OnDestroy() override;

private:
    platform::ui::Button* _button;
};

class BoosterPanelBase : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    BoosterPanelBase(int panelId, platform::ui::Text* durationLabel,
                     BoosterPanelAcceptButton* acceptButton)
        : GUIScreen(panelId), _durationLabel(durationLabel), _acceptButton(acceptButton) {}

protected:
    // The accept button in the panel's children.
    BoosterPanelAcceptButton* AcceptButton();

    platform::ui::Text* _durationLabel;
    BoosterPanelAcceptButton* _acceptButton;
};

class BoosterIncomePanel : public BoosterPanelBase {
public:
    BoosterIncomePanel(platform::ui::Text* valueLabel, platform::ui::Text* durationLabel,
                       BoosterPanelAcceptButton* acceptButton);
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;

private:
    platform::ui::Text* _valueLabel;
    const BoosterIncomeSettings* _incomeSettings = nullptr;
};

class BoosterAutotapPanel : public BoosterPanelBase {
public:
    BoosterAutotapPanel(platform::ui::Text* durationLabel, BoosterPanelAcceptButton* acceptButton);
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;

private:
    const BoosterAutoTapSettings* _boosterAutoTapSettings = nullptr;
};

// The collect booster's panel: "N min", then, once the booster pays, the chest animation,
// which pays exactly once whether it runs to the end or the panel is hidden first.
class BoosterTimePanel : public BoosterPanelBase {
public:
    struct Parts {
        platform::ui::Text* timeLabel = nullptr;
        BoosterPanelAcceptButton* acceptButton = nullptr;
        platform::ui::Image* flash = nullptr;
        platform::GameObject* rootObject = nullptr;
        platform::GameObject* fadeObject = nullptr;
        platform::ui::Text* moneyLabel = nullptr;
    };
    explicit BoosterTimePanel(const Parts& parts);

    float _delayBeforeShowLabel = 0.3f;
    float _delayBeforeClose = 2.0f;

    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    // The collect booster's seam: false (the booster pays at once) while busy or not shown.
    bool Open(double money, std::function<void()> onComplete);
    bool IsBusy() const { return _isBusy; }

    void OnEnable() override;
    void OnDestroy() override;

protected:
    void HideInternal() override;

private:
    platform::Routine Animation(double money);
    void Pay();
    static bool OpenCurrent(double income, std::function<void()> credit);

    Parts _parts;
    const BoosterCollectSettings* _boosterCollectSettings = nullptr;
    bool _isBusy = false;
    bool _collect = false;
    std::function<void()> _action;
    static inline BoosterTimePanel* gCurrent = nullptr;
};

} // namespace Booster
