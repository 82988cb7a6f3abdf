// The level bar's text, fill and hand-over to the level-up button.
#include "economy/hud/GUIContinentLevel.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentLevelSettings.h"
#include "economy/ContinentsController.h"
#include "economy/hud/GetLevelButton.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

// Follows the current continent while enabled and redraws from its record. Enabling subscribes to
// the change of continent and binds the current one; binding subscribes to that continent's
// experience and draws at once, and a switch unbinds the old continent before binding the new.
// Drawing goes through Refresh, which reads level and remaining experience afresh and then either
// moves the fill or activates the level-up button. The fill's size is taken once, at construction,
// and stays the full-width reference for later draws.
GUIContinentLevel::GUIContinentLevel(platform::ui::Text* currentLevelText,
                                     platform::ui::Image* progressFillImage,
                                     GetLevelButton* getLevelButton)
    : _currentLevelText(currentLevelText),
      _progressFillImage(progressFillImage),
      _getLevelButton(getLevelButton) {
    if (_progressFillImage != nullptr) {
        _fillRect = _progressFillImage->gameObject().GetComponent<platform::ui::RectTransform>();
        if (_fillRect != nullptr) _sizeDelta = _fillRect->sizeDelta();
    }
}

float GUIContinentLevel::ProgressFor(double remainingExp, double needed) {
    // The negated comparison also catches NaN, which a plain `needed <= 0.0` would let through to
    // the division.
    if (!(needed > 0.0) || !std::isfinite(needed)) return 1.0f;
    // With 25 of 100 remaining, t is 0.25 and the bar shows 0.75; 150 of 100 is clamped to 1 and
    // shows an empty bar.
    const double t = std::clamp(remainingExp / needed, 0.0, 1.0);
    return static_cast<float>(1.0 - t);
}

void GUIContinentLevel::OnEnable() {
    // Removing before adding keeps a single subscription even if the component is enabled twice in
    // a row.
    GameEvents::OnActiveContinentChanged.Remove(this, &GUIContinentLevel::OnActiveContinentChanged);
    GameEvents::OnActiveContinentChanged.Add(this, &GUIContinentLevel::OnActiveContinentChanged);
    Bind(ContinentsController::CurrentContinent());
}

void GUIContinentLevel::OnDisable() {
    GameEvents::OnActiveContinentChanged.Remove(this, &GUIContinentLevel::OnActiveContinentChanged);
    Unbind();
}

void GUIContinentLevel::OnActiveContinentChanged(ContinentComponent* const& continent) {
    // Without this the previous continent's deliveries would go on triggering redraws here.
    Unbind();
    Bind(continent);
}

void GUIContinentLevel::Bind(ContinentComponent* continent) {
    // With no continent nothing is bound, and the text and fill keep what was last drawn.
    if (continent == nullptr) return;
    _continentComponent = continent;
    auto& data = continent->ContinentDataController();
    data.OnExpChanged.Remove(this, &GUIContinentLevel::OnExpChanged);
    data.OnExpChanged.Add(this, &GUIContinentLevel::OnExpChanged);
    Refresh();
}

void GUIContinentLevel::Unbind() {
    if (ContinentComponent* c = _continentComponent.Get())
        c->ContinentDataController().OnExpChanged.Remove(this, &GUIContinentLevel::OnExpChanged);
    _continentComponent.Reset();
}

void GUIContinentLevel::OnExpChanged(const double&) {
    // The value passed by the event is ignored: the record is read again, so label, button and
    // fill come from the same state.
    Refresh();
}

void GUIContinentLevel::Refresh() {
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr) return;
    const Continent& record = continent->Record();
    // Formatted into a fixed buffer: experience changes with every delivery.
    std::array<char, 32> buffer{};
    if (record.Level < ContinentLevelSettings::MAX_LEVEL) {
        auto end = fmt::format_to_n(buffer.data(), buffer.size(), "Level {}", record.Level);
        if (_currentLevelText != nullptr)
            _currentLevelText->SetText(std::string_view(buffer.data(), end.out - buffer.data()));
        // The threshold belongs to the level being worked towards: at level 4 the entry for level
        // 5 is read. The check against MAX_LEVEL above keeps this from asking for a level past the
        // last.
        const double needed = continent->Settings()
                                  .ContinentLevelSettings()
                                  .GetContinentLevelInfoForLevel(record.Level + 1)
                                  ._expToAchieve;
        if (record.RemainingExp <= 0.0) {
            // Ready: the button takes over and the bar stays as it was.
            if (_getLevelButton != nullptr) _getLevelButton->SetIsActive(true);
            return;
        }
        if (_getLevelButton != nullptr) _getLevelButton->SetIsActive(false);
        const float progress = ProgressFor(record.RemainingExp, needed);
        SetProgress(progress);
        return;
    }
    auto end = fmt::format_to_n(buffer.data(), buffer.size(), "Level {} MAX", record.Level);
    if (_currentLevelText != nullptr)
        _currentLevelText->SetText(std::string_view(buffer.data(), end.out - buffer.data()));
    if (_getLevelButton != nullptr) _getLevelButton->SetIsActive(false);
    SetProgress(1.0f);
}

void GUIContinentLevel::SetProgress(float progress) {
    _progress = progress;
    // Scales from the stored width, not the current one, so repeated draws do not shrink the bar:
    // 200 wide at 0.75 gives 150 each time.
    if (_fillRect != nullptr) _fillRect->SetSizeDelta({_sizeDelta.x * progress, _sizeDelta.y});
    if (_progressFillImage != nullptr) _progressFillImage->SetFillAmount(progress);
}
