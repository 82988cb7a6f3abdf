// The "in the future" screen: a clock plays for a moment, then the reward popup shows what the
// skipped time earned. The screen only shows the amount; whoever opened it pays.
#pragma once

#include "ui/GUIScreen.h"

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

class InTheFutureScreen : public Modules::UI::GUIScreen {
public:
    struct Parts {
        platform::GameObject* clock = nullptr;
        platform::GameObject* rewardPopup = nullptr;
        platform::ui::Button* claimButton = nullptr;
        platform::ui::Text* rewardLabel = nullptr;
        float animationDelay = 1.0f;
    };

    explicit InTheFutureScreen(Parts parts)
        : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::InTheFuture)),
          _parts(parts) {}

    void Initialize(double money);
    double Money() const { return _money; }
    void OnClaimClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    static platform::Routine Reveal(InTheFutureScreen* self);
    void Listen(bool on);

    Parts _parts;
    double _money = 0.0;
    bool _listening = false;
};
