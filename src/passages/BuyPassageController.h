// Offers the passage on screen for sale: when the current passage changes to one that is not
// bought (and the passages tutorial is done) the unlock panel shows it; otherwise the unlock
// and coming-soon panels are hidden.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"

#include <string>

class ActivePassageComponent;
class ComingSoonPanel;
class UnlockLocationPanel;

class BuyPassageController : public platform::Component {
public:
    static inline platform::Event<ActivePassageComponent*> OnPassageBought;
    static inline platform::Event<std::string> OnPassageUnlock;

    BuyPassageController(UnlockLocationPanel* unlockLocationPanel, ComingSoonPanel* comingSoonPanel)
        : _unlockLocationPanel(unlockLocationPanel), _comingSoonPanel(comingSoonPanel) {}

    ActivePassageComponent* PassageToBuy() const { return _passageToBuy.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActivePassageChanged(ActivePassageComponent* const& passage);
    void Check();

    UnlockLocationPanel* _unlockLocationPanel;
    ComingSoonPanel* _comingSoonPanel;
    platform::Ref<ActivePassageComponent> _passageToBuy;
};
