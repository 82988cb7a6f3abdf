// The reset panel of a world-map card: what a reset pays, with and without a video, and the two
// buttons that start the card's reset sequence. Once a reset or its video has been asked for,
// both buttons are ignored until that video fails, so one opening pays at most once.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
class WorldMapContinentController;

class ResetContinentPanel : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    struct Parts {
        double adsMultiplierValue = 2.0;
        // Their authored texts are format texts: {0} level, {1} reset value.
        std::vector<platform::ui::Text*> resetDescriptionLabels;
        platform::GameObject* goodResetLayout = nullptr;
        platform::GameObject* badResetLayout = nullptr;
        platform::ui::Text* adsResetValueLabel = nullptr;
        platform::ui::Text* adsMultiplierValueLabel = nullptr;
        platform::GameObject* videoIcon = nullptr;
        platform::ui::Button* closeButton = nullptr;
        platform::ui::Button* resetButton = nullptr;
        platform::ui::Button* resetADSButton = nullptr;
    };

    explicit ResetContinentPanel(Parts parts);

    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void SetCard(WorldMapContinentController* card);

    void OnResetClicked();
    void OnVideoClicked();
    void OnCloseClicked();

    double ResetValue() const { return _resetValue; }
    // A reset or a reset video was asked for on this opening.
    bool IsResetRequested() const { return _requested; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetWith(double reward);

    Parts _parts;
    std::vector<std::string> _descriptions;
    platform::Ref<WorldMapContinentController> _worldMapContinentController;
    double _resetValue = 0.0;
    bool _requested = false;
    bool _listening = false;
    // Bumped per opening: a video answer for an earlier opening is not this one's.
    std::uint64_t _opening = 0;
};
