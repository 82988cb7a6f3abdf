// The passage upgrade panel: it offers nothing to buy. When enabled it hides all its buttons, and
// it only keeps track of the passage on screen.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

class ActivePassageComponent;

class GUIPassageUpgradeController : public platform::Component {
public:
    ActivePassageComponent* CurrentPassage() const { return _currentPassage.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActivePassageChanged(ActivePassageComponent* const& passage);

    platform::Ref<ActivePassageComponent> _currentPassage;
    bool _listening = false;
};
