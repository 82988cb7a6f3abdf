// Development buttons of the debug panel: delete every preference and save file and quit, start
// the rating prompt, or announce a continent as bought.
#pragma once

#include "platform/event.h"
#include "ui/ClickListener.h"

#include <string>

class DeleteSavesButton : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};

// Requests an interstitial with place id "test", through the same pacing as the game's.
class InterstitialDebug : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};

class RateUsDebug : public Modules::UI::ClickListener {
protected:
    void OnClick() override;
};

namespace Implementations::UI::DebugButtons {

class UnlockContinentButton : public Modules::UI::ClickListener {
public:
    explicit UnlockContinentButton(std::string continentName = {})
        : _continentName(std::move(continentName)) {}

protected:
    void OnClick() override;

private:
    std::string _continentName;
};

} // namespace Implementations::UI::DebugButtons
