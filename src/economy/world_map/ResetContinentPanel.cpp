// The reset panel: figures on opening, the guarded reset and reset-video buttons.
#include "economy/world_map/ResetContinentPanel.h"

#include "core/DoubleConverter.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ResetValue.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"
#include "ui/UI.h"

#include <fmt/format.h>

using Modules::Saves::Saves;

namespace {
constexpr const char* TAG = "ResetContinentPanel";

void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

// The authored texts use positional placeholders; a broken one is logged, not thrown.
std::string FormatDescription(const std::string& format, int level, const std::string& value) {
    // The template is known only at run time, so a mistake in it surfaces as an exception here.
    // With level 12 and value "300", "Level {0}: +{1}" becomes "Level 12: +300". The value arrives
    // as text, so a numeric specifier such as {1:.2f} throws as well, and the label then shows the
    // raw template.
    try {
        return fmt::format(fmt::runtime(format), level, value);
    } catch (const fmt::format_error& e) {
        platform::Log::Errorf(TAG, "description \"{}\": {}", format, e.what());
        return format;
    }
}
} // namespace

// Keeps the authored description texts before SetCard overwrites them, so each opening formats
// from the template and not from the previous result. A null label still gets an empty entry,
// because SetCard pairs labels and templates by index.
ResetContinentPanel::ResetContinentPanel(Parts parts)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::ResetProgress)),
      _parts(std::move(parts)) {
    for (platform::ui::Text* label : _parts.resetDescriptionLabels)
        _descriptions.push_back(label != nullptr ? label->text() : std::string());
}

void ResetContinentPanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    SetCard(dataProvider.GetData<WorldMapContinentController*>());
}

// Starts a new opening. The new number makes answers to videos requested earlier count as stale,
// and clearing _requested makes both reset buttons work again. Both happen before the continent
// check, so they hold even when the card has no continent.
void ResetContinentPanel::SetCard(WorldMapContinentController* card) {
    ++_opening;
    _requested = false;
    _worldMapContinentController = card;
    ContinentComponent* continent = card != nullptr ? card->Continent() : nullptr;
    if (continent == nullptr) {
        platform::Log::Warning(TAG, "opened without an owned continent");
        // Zeroed so that the figure of an earlier card cannot carry over into this opening.
        _resetValue = 0.0;
        return;
    }
    // The value is fixed here for the whole opening: the labels, the plain reset and the video
    // reward all use this one figure. With a value of 150 and a multiplier of 2, the plain button
    // asks for 150 and the video button for 300.
    _resetValue = ContinentReset::ResetValue(continent->ContinentDataController());
    const double multiplier = _parts.adsMultiplierValue;
    if (_parts.adsResetValueLabel != nullptr)
        _parts.adsResetValueLabel->SetText(fmt::format(
            "+{}", DoubleConverter::FormatDoubleRound(_resetValue * multiplier, 100.0)));
    if (_parts.adsMultiplierValueLabel != nullptr)
        _parts.adsMultiplierValueLabel->SetText(fmt::format("X{}", multiplier));
    const Continent& record = continent->Record();
    // With an earlier best reset at level 15, level 16 is good and level 15 is not, since
    // equalling the best does not count. Level 48 is good even when it was reset at before.
    const bool good = record.Level == 48 || record.MaxResetLevel < record.Level;
    SetShown(_parts.goodResetLayout, good);
    SetShown(_parts.badResetLayout, !good);
    const std::string value = DoubleConverter::FormatDoubleRound(_resetValue, 100.0);
    for (std::size_t i = 0; i < _parts.resetDescriptionLabels.size(); ++i)
        if (_parts.resetDescriptionLabels[i] != nullptr)
            _parts.resetDescriptionLabels[i]->SetText(
                FormatDescription(_descriptions[i], record.Level, value));
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    // The icon stays hidden before the first reset, because OnVideoClicked grants that one without
    // a video.
    SetShown(_parts.videoIcon, Saves::TotalResetsCount().Value() >= 1 && ads != nullptr &&
                                   ads->IsRewardedVideoAvailable());
}

void ResetContinentPanel::OnEnable() {
    if (_listening) return;
    if (_parts.closeButton != nullptr)
        _parts.closeButton->onClick.Add(this, "close", [this] { OnCloseClicked(); });
    if (_parts.resetButton != nullptr)
        _parts.resetButton->onClick.Add(this, "reset", [this] { OnResetClicked(); });
    if (_parts.resetADSButton != nullptr)
        _parts.resetADSButton->onClick.Add(this, "video", [this] { OnVideoClicked(); });
    _listening = true;
}

void ResetContinentPanel::OnDisable() {
    if (!_listening) return;
    if (_parts.closeButton != nullptr) _parts.closeButton->onClick.Remove(this, "close");
    if (_parts.resetButton != nullptr) _parts.resetButton->onClick.Remove(this, "reset");
    if (_parts.resetADSButton != nullptr) _parts.resetADSButton->onClick.Remove(this, "video");
    _listening = false;
}

void ResetContinentPanel::OnCloseClicked() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Back();
}

// Together with OnVideoClicked this is where _requested blocks a second request; ResetWith does
// not test it, since the video path arrives there with the flag already set.
void ResetContinentPanel::OnResetClicked() {
    if (_requested) return;
    ResetWith(_resetValue);
}

void ResetContinentPanel::OnVideoClicked() {
    if (_requested) return;
    const double reward = _parts.adsMultiplierValue * _resetValue;
    // The first reset of the game always gets the multiplied reward, without a video.
    if (Saves::TotalResetsCount().Value() <= 0) {
        ResetWith(reward);
        return;
    }
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    if (ads == nullptr) {
        platform::Log::Warning(TAG, "no advertising manager; reset video ignored");
        return;
    }
    // Set before the video is asked for, so neither button can start another reset while the
    // answer is pending, and a failure callback that comes at once still finds the flag to clear.
    _requested = true;
    // The callbacks can run after the panel or the card is gone, so they hold handles and test
    // them instead of using raw pointers. The id is copied because the log lines need it even when
    // the card no longer exists.
    const platform::Ref<ResetContinentPanel> self(this);
    const platform::Ref<WorldMapContinentController> card = _worldMapContinentController;
    const std::uint64_t opening = _opening;
    const std::string continentId = card.Get() != nullptr ? card->ContinentId() : std::string();
    ads->ShowRewardedVideo(
        [self, card, opening, continentId, reward] {
            // The card must still have its continent, and the panel must still be on the opening
            // that asked. If the video was requested on opening 3 and the panel has since been
            // opened again as 4, the reward is dropped, not applied to whatever card is shown now.
            WorldMapContinentController* target = card.Get();
            if (target == nullptr || target->Continent() == nullptr) {
                platform::Log::Warningf(TAG,
                                        "reset video for {} granted after its card went; "
                                        "dropped",
                                        continentId);
                return;
            }
            if (ResetContinentPanel* panel = self.Get();
                panel != nullptr && panel->_opening == opening) {
                panel->ResetWith(reward);
                return;
            }
            platform::Log::Warningf(TAG,
                                    "reset video for {} granted after its panel closed; "
                                    "dropped",
                                    continentId);
        },
        QuaveloAdvertising::ADSPlaceIds::CONTINENT_RESET,
        [self, opening] {
            ResetContinentPanel* panel = self.Get();
            // Only a failure belonging to the current opening re-enables the buttons; a late one
            // must not unlock a newer opening that has its own request running.
            if (panel != nullptr && panel->_opening == opening) panel->_requested = false;
        });
}

// Common end of the plain, first-time and video resets. The card decides whether the sequence
// starts, and the panel is hidden only if it does. After a refusal the flag stays set until
// SetCard starts another opening.
void ResetContinentPanel::ResetWith(double reward) {
    WorldMapContinentController* card = _worldMapContinentController.Get();
    _requested = true;
    if (card == nullptr || !card->StartResetSequence(reward)) {
        platform::Log::Warning(TAG, "reset refused by the card");
        return;
    }
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
}
