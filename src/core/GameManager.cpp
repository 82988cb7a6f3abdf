// Start-up of the game scene.
#include "core/GameManager.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"

using Modules::Saves::Saves;

// Only launches the routine; the start-up work runs from StartRoutineBody, which can wait for the
// end of the frame where Start itself cannot.
void GameManager::Start() {
    StartRoutine(StartRoutineBody());
}

platform::Routine GameManager::StartRoutineBody() {
    platform::Time::SetTargetFrameRate(60);
    if (AdvertisingInitialize != nullptr) AdvertisingInitialize();
    co_await platform::EndOfFrame();
    StartGame();
}

void GameManager::StartGame() {
    if (_started) {
        platform::Log::Warning("game", "StartGame called twice; ignored");
        return;
    }
    // Set before any event goes out, so a listener that calls StartGame again ends in the warning
    // above and cannot announce the start twice.
    _started = true;

    platform::Haptics::Initialize();
    // Level 25 and below store 1; from 26 up the saved value is left alone, so a 1 saved earlier
    // is not reset here.
    if (platform::Device::OsApiLevel() <= 25) Saves::VibrationNotAvailable().SetValue(1);

    const std::string& running = platform::Application::version();
    // Any difference counts, a lower version too. The new version is saved before the event, so
    // listeners already read the running one, and OnApplicationUpdated comes before OnGameStarted.
    if (Saves::ApplicationVersion().Value() != running) {
        Saves::ApplicationVersion().SetValue(running);
        platform::Log::Infof("game", "OnApplicationUpdated (now {})", running);
        GameEvents::OnApplicationUpdated.Raise();
    }
    platform::Log::Info("game", "OnGameStarted");
    GameEvents::OnGameStarted.Raise();
}
