// Doubloon chests on the continent map: the chests themselves, the generator that shows them
// after a delay and keeps their count across restarts, and the generator's saved state.
#pragma once

#include "core/DateTime.h"
#include "core/RecordList.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Scene;
class Template;
class Transform;
} // namespace platform

// One chest: hidden until the generator shows it; a tap pays its reward once.
class DoubloonsChest : public platform::Component {
public:
    platform::Event<DoubloonsChest*> OnCollected;

    // The effect that flies from the chest to the doubloon counter (none: no effect).
    const platform::Template* _goalFx = nullptr;
    double _reward = 5.0;

    bool IsShown() const { return _shown; }
    void Show();
    void Hide();

    // The player's pick-up: pays through Purchases::CollectChest. A chest that is not shown
    // pays nothing, so two fingers in one frame or a late second call cannot pay twice.
    void Collect();
    // The part after the payment: the effect, the chest hidden, OnCollected raised.
    void FinishCollect();

private:
    bool _shown = false;
};

class DoubloonsGenerator : public platform::Component {
public:
    class State {
    public:
        int _generatedCount = 0;
        DateTime _lastActiveDate;
    };

    // The save file's record name (DoubloonsGeneratorState.dat in the data folder).
    static constexpr const char* STATE_NAME = "DoubloonsGeneratorState";
    // The scene node whose children are the chests.
    static constexpr const char* CHESTS_NODE = "Chests";

    // Held weakly: the chests go with their scene, maybe before the generator.
    std::vector<platform::Ref<DoubloonsChest>> _doubloonsChests;
    float _generationDelaySeconds = 60.0f;
    int _tutorChestsCount = 4;
    // Loaded as data; no rule adds chests over time.
    float _startChance = 0.0f;
    float _incrementChance = 0.0f;
    int _maxChestsCount = 0;
    std::shared_ptr<State> _currentState;
    float _currentGenerationChance = 0.0f;
    std::vector<DoubloonsChest*> _activeDoubloonsChests;

    // A generator for the scene's "Chests" node (bound on its first frame, once the scene's
    // dressing exists).
    static DoubloonsGenerator* AddTo(platform::Scene& scene);

    // Makes every child of `root` a tappable chest of this generator.
    void BindChests(platform::Transform& root);

    int ShownCount() const { return static_cast<int>(_activeDoubloonsChests.size()); }
    int GeneratedCount() const { return _currentState ? _currentState->_generatedCount : 0; }
    // When the generator last ran, in UTC.
    DateTime LastActiveUtc() const { return _lastActiveUtc; }

    // Takes a loaded state (none: a first start with the tutorial chests) and catches up from
    // its stamp to `nowUtc`, restamping a stamp the clock is behind.
    void RestoreState(std::shared_ptr<State> loaded, DateTime nowUtc);

    // Writes the state as it stands (count of shown and pending chests); false when the write
    // failed (logged).
    bool SaveState();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Begin();
    void End();
    void LoadState(DateTime nowUtc);
    // Restamps a last-active date the clock has fallen behind; true when it did.
    bool RestampIfClockBehind(DateTime nowUtc);
    void GenerationStep(DateTime nowUtc) { Mark(nowUtc, nowUtc); }
    void Mark(DateTime stampUtc, DateTime nowUtc);
    // Seconds since the last-active date: the wall-clock gap, or the play time since it was
    // set when that is more (a fixed-step run outpaces the wall clock). Empty when the clock
    // is behind the date or the gap does not fit.
    std::optional<double> SecondsSinceLastActive(DateTime nowUtc) const;
    void ShowChests();
    void OnChestCollected(DoubloonsChest* const& chest);

    DateTime _lastActiveUtc;
    // Unscaled play time and the wall gap when _lastActiveUtc was set.
    double _markPlaySeconds = 0.0;
    double _markGapSeconds = 0.0;
    bool _running = false;
    bool _startedOnce = false;
};
