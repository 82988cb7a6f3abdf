// The speed-up factor of one passage scene: screen taps on the current passage (and the autotap
// booster) raise it step by step, it slides back to 0 after the last tap, and every consumer of
// the scene (movement, crowds, points) hears each change, the game's pause and resume.
#pragma once

#include "platform/component.h"
#include "transport/IPassageTimeScale.h"

#include <cstdint>
#include <vector>

class ActivePassageComponent;
class ContinentBoostersController;
class GameEvent;
class BoosterAutotap;
class IBooster;

class PassageTimeScaleController : public platform::Component, public IPassageTimeScaleProvider {
public:
    // Authored per passage scene.
    int _tapsToMaxFactor = 10;
    float _reduceToDefaultFactorTime = 2.0f;

    // Takes the passage above and follows taps, the current passage and the boosters.
    // Degenerate authored values are logged as content errors and replaced by sound ones.
    void Initialize(ActivePassageComponent* passage, ContinentBoostersController* boosters);

    void OnRegistered(IPassageTimeScaleConsumer* consumer) override;
    void OnRemoved(IPassageTimeScaleConsumer* consumer) override;
    float CurrentTimeScaleFactor() const { return _currentTimeScaleFactor; }

    // One step up and a fresh slide back.
    void Tap();
    bool IsActive() const { return _isActive; }
    bool IsPause() const { return _isPause; }
    bool IsTapDisable() const { return _isTapDisable; }
    bool IsSlidingBack() const { return _isReducing; }
    std::size_t ConsumerCount() const { return _passageTimeScaleConsumers.size(); }
    float TapFactorIncrementation() const { return _tapFactorIncrementation; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetFactor(float value);
    void ReduceStep();
    void Notify(float factor);
    void DropInitializationSubscriptions();
    void OnTapButtonClicked();
    void OnActivePassageChanged(ActivePassageComponent* const& passage);
    void OnBoosterActivated(IBooster* const& booster);
    void OnBoosterDiactivated(IBooster* const& booster);
    void FollowAutotap(BoosterAutotap* booster);
    void OnGamePaused();
    void OnGameResumed();
    void OnGameEventStarted(GameEvent* const& gameEvent);
    void OnGameEventEnded(GameEvent* const& gameEvent);

    std::vector<IPassageTimeScaleConsumer*> _passageTimeScaleConsumers;
    // Reused by every notification so a change never allocates.
    std::vector<IPassageTimeScaleConsumer*> _notifySnapshot;
    int _notifyDepth = 0;
    ActivePassageComponent* _passage = nullptr;
    ContinentBoostersController* _continentBoostersController = nullptr;
    BoosterAutotap* _boosterAutotap = nullptr;
    float _tapFactorIncrementation = 0.1f;
    float _currentTimeScaleFactor = 0.0f;
    // The slide-back, run once per frame from Update.
    bool _isReducing = false;
    float _reduceStart = 0.0f;
    float _reduceTime = 0.0f;
    std::int64_t _reduceStartFrame = -1;
    bool _isActive = false;
    bool _isTapDisable = false;
    bool _isPause = false;
    bool _initialized = false;
    bool _enabledSubscribed = false;
};
