// Sound hooks on the static event hubs; purchases, crits, swipes, boosters and buttons play
// their cues where they happen.
#include "ui/GameSounds.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "core/SoundCues.h"
#include "platform/audio/audio.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "services/AdvertisingManager.h"
#include "ui/GameScreen.h"

using Modules::Saves::Saves;
using QuaveloAdvertising::AdvertisingManager;

// Turns static game events into audio calls. OnEnable subscribes the handlers and OnDisable takes
// them off again, with _listening making a repeated call of either harmless. Most handlers play
// one cue at once, but money goes through _coins, so a coin sounds either from OnMoney or later
// from Update. Muting follows the player's setting, while silencing follows the ad and focus
// states, and the two are set independently.
void GameSounds::OnEnable() {
    if (_listening) return;
    _listening = true;
    auto& sound = Saves::SoundSetting();
    sound.OnChanged.Add(this, &GameSounds::OnSoundSettingChanged);
    // The handler above hears changes from now on, so the value already stored is applied here by
    // hand.
    platform::Audio::SetMuted(!IsSoundOn(sound.Value()));
    platform::ui::Button::SetCues(SoundCues::Click, SoundCues::Error);
    GameScreen::OnTapButtonClicked.Add(this, &GameSounds::OnTap);
    GameEvents::OnPassageMoneyRecieved.Add(this, &GameSounds::OnMoney);
    GameEvents::OnContinentLevelUp.Add(this, &GameSounds::OnLevelUp);
    GameEvents::OnOfflineReward.Add(this, &GameSounds::OnOfflineReward);
    AdvertisingManager::OnRewardedComplete.Add(this, &GameSounds::OnReward);
    _coins.Reset();
    RefreshAdSilence();
    platform::Audio::StartLoop(SoundCues::Sea);
}

void GameSounds::OnDisable() {
    if (!_listening) return;
    _listening = false;
    // The saves may be gone before this component during teardown; the setting is touched only
    // while they exist.
    if (Saves::IsCreated())
        Saves::SoundSetting().OnChanged.Remove(this, &GameSounds::OnSoundSettingChanged);
    platform::ui::Button::SetCues({}, {});
    GameScreen::OnTapButtonClicked.Remove(this, &GameSounds::OnTap);
    GameEvents::OnPassageMoneyRecieved.Remove(this, &GameSounds::OnMoney);
    GameEvents::OnContinentLevelUp.Remove(this, &GameSounds::OnLevelUp);
    GameEvents::OnOfflineReward.Remove(this, &GameSounds::OnOfflineReward);
    AdvertisingManager::OnRewardedComplete.Remove(this, &GameSounds::OnReward);
    platform::Audio::StopLoop(SoundCues::Sea);
    // Update no longer runs to refresh this once the component is off, so a silence set during an
    // ad would otherwise stay on.
    platform::Audio::SetSilenced(platform::Audio::FullScreenAd, false);
}

void GameSounds::Update() {
    RefreshAdSilence();
    double amount = 0.0;
    // Plays what the limiter held back in OnMoney once it lets it out, even if no further money
    // arrives.
    if (_coins.Flush(platform::Time::unscaledTimeAsDouble(), amount))
        platform::Audio::Play(SoundCues::Coin, CoinRateLimiter::PitchFor(amount));
    // Unscaled time keeps the audio moving at normal speed when the game's time scale changes.
    platform::Audio::Advance(platform::Time::unscaledDeltaTime());
}

void GameSounds::OnApplicationFocus(bool focused) {
    // Focus has its own silence reason, so regaining it does not lift the one set for an ad.
    platform::Audio::SetSilenced(platform::Audio::FocusLost, !focused);
}

void GameSounds::RefreshAdSilence() {
    const AdvertisingManager* ads = AdvertisingManager::Instance();
    // Without an advertising manager no ad counts as shown.
    const bool shown = ads != nullptr && ads->IsShowingAd();
    platform::Audio::SetSilenced(platform::Audio::FullScreenAd, shown);
}

void GameSounds::OnTap() {
    platform::Audio::Play(SoundCues::Tap);
}

void GameSounds::OnMoney(const std::string&, const double& money) {
    double amount = 0.0;
    // On false no coin plays now. On true the pitch comes from the amount the limiter hands back,
    // not directly from this delivery's money.
    if (_coins.Offer(platform::Time::unscaledTimeAsDouble(), money, amount))
        platform::Audio::Play(SoundCues::Coin, CoinRateLimiter::PitchFor(amount));
}

void GameSounds::OnLevelUp(const std::string&, const int&) {
    platform::Audio::Play(SoundCues::LevelUp);
}

void GameSounds::OnReward(const std::string&) {
    // The grant arrives while the ad is closing: the silence lifts first.
    RefreshAdSilence();
    platform::Audio::Play(SoundCues::Reward);
}

void GameSounds::OnOfflineReward(const double&) {
    platform::Audio::Play(SoundCues::Reward);
}

void GameSounds::OnSoundSettingChanged(const std::int32_t& value) {
    platform::Audio::SetMuted(!IsSoundOn(value));
}
