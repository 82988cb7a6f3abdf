// The booster HUD of the continent map: the proposal icon with its shrinking ring and one
// countdown button per booster kind. It picks up a proposal made while another panel was open.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/ui/image.h"
#include "ui/DataProvider.h"

#include <memory>
#include <vector>

class BoosterSettings;
class ContinentBoosterProposal;
class ContinentBoostersController;
class ContinentComponent;
class IBooster;

namespace Booster {

class BoosterButton;

// The proposal icon: a tap opens the proposed booster's panel with its settings.
class GUIBooster : public platform::Component {
public:
    GUIBooster(platform::ui::Image* icon, platform::ui::Image* fillingImage)
        : _icon(icon), _fillingImage(fillingImage) {}

    void Show(const BoosterSettings* settings);
    void SetFill(float amount);
    void Click();

    void Awake() override;
    void OnDestroy() override;

    platform::ui::Image* _icon;
    platform::ui::Image* _fillingImage;
    const BoosterSettings* _currentBoosterSettings = nullptr;

private:
    std::unique_ptr<Modules::UI::DataProvider> _data;
};

class GUIBoosterController : public platform::Component {
public:
    static inline platform::Event<ContinentBoosterProposal*> OnShowProposalFinished;

    // The icon and the buttons are the GUIBooster and BoosterButtons among its children.
    GUIBoosterController() = default;

    bool IsStarted() const { return _isStarted; }
    float RemainProposalTime() const { return _remainProposalTime; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void Attach(ContinentComponent* continent);
    void Detach();
    void OnBoosterProposalReady(const BoosterSettings* const& settings);
    void OnBoosterActivated(IBooster* const& booster);
    void StartDisplay(const BoosterSettings* settings, float remaining);
    void FinishDisplay();
    void HideIcon();

    void Bind();

    std::vector<BoosterButton*> _boosterButtons;
    GUIBooster* _guiBooster = nullptr;
    bool _bound = false;
    float _remainProposalTime = 0.0f;
    float _proposalShowTime = 0.0f;
    const BoosterSettings* _currentBoosterSettings = nullptr;
    // Held weakly: the continent can go before the HUD (a reset, the end of the run).
    platform::Ref<ContinentBoostersController> _continentBoostersController;
    platform::Ref<ContinentBoosterProposal> _continentBoosterProposal;
    bool _isStarted = false;
    // A display another panel interrupted, resumed with its remaining time.
    const BoosterSettings* _interruptedSettings = nullptr;
};

} // namespace Booster
