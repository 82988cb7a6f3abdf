// The HUD's level bar: "Level N" and the share of the next level's experience already
// collected. When the experience is complete the bar hands over to the level-up button; at the
// top level it stays full and says MAX.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

class ContinentComponent;
class GetLevelButton;
namespace platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

class GUIContinentLevel : public platform::Component {
public:
    GUIContinentLevel(platform::ui::Text* currentLevelText, platform::ui::Image* progressFillImage,
                      GetLevelButton* getLevelButton);

    // The progress shown: 0 empty .. 1 full.
    float Progress() const { return _progress; }

    // Share of the next level collected: 1 − remaining ÷ needed, clamped. A level that needs
    // nothing (needed ≤ 0, or not finite) counts as complete.
    static float ProgressFor(double remainingExp, double needed);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void OnExpChanged(const double& remaining);
    void Bind(ContinentComponent* continent);
    void Unbind();
    void Refresh();
    void SetProgress(float progress);

    platform::ui::Text* _currentLevelText;
    platform::ui::Image* _progressFillImage;
    platform::ui::RectTransform* _fillRect = nullptr;
    GetLevelButton* _getLevelButton;
    platform::Ref<ContinentComponent> _continentComponent;
    platform::Vector2 _sizeDelta{0.0f};
    float _progress = 0.0f;
};
