// Debug button actions.
#include "ui/DebugButtons.h"

#include "services/AdvertisingManager.h"
#include "services/RateUs.h"

#include "core/GameEvents.h"
#include "core/saves/Serializer.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

// Click handlers that each trigger one action elsewhere in the game, the first also wiping stored
// data and quitting. The advertising and rating handlers look their service up on each click and
// request nothing when it is absent.
void DeleteSavesButton::OnClick() {
    if (platform::SceneManager::GetSceneByName("Main") != nullptr)
        platform::SceneManager::UnloadScene("Main");
    auto& store = platform::PrefsStore::Instance();
    store.DeleteAll();
    // A failed flush is only logged; the save files are still deleted and the game still quits.
    if (auto r = store.Flush(); !r) platform::Log::Error("DeleteSavesButton", r.error());
    Quavelo::Save::Serializer::DeleteAll();
    platform::Log::Info("DeleteSavesButton", "preferences and save files deleted; quitting");
    platform::Application::Quit();
}

void InterstitialDebug::OnClick() {
    if (auto* ads = QuaveloAdvertising::AdvertisingManager::Instance())
        ads->ShowInterstitial("test");
}

void RateUsDebug::OnClick() {
    platform::Log::Info("RateUsDebug", "rating prompt requested");
    if (auto* rateUs = Modules::RateUs::RateUs::Instance()) {
        rateUs->RequestReview();
    } else {
        platform::Log::Warning("RateUsDebug", "no RateUs in this run; nothing requested");
    }
}

void Implementations::UI::DebugButtons::UnlockContinentButton::OnClick() {
    // Only raises the event with the name given at construction; any unlocking is up to its
    // listeners.
    GameEvents::OnContinentBought.Raise(_continentName);
}
