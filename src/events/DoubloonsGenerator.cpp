// The doubloon generator: shows the chests one delay after it last ran, keeps how many are
// still to be collected (shown or pending) in its save file, and stays sane when the wall
// clock jumps either way.
#include "events/DoubloonsGenerator.h"

#include "core/SceneObjectPath.h"
#include "core/saves/Serializer.h"
#include "economy/OfflineReward.h"
#include "events/DoubloonsGeneratorTraits.h"
#include "events/views/DoubloonsGoalFx.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "ui/RaycastForwarder.h"
#include "ui/TouchDetecter3D.h"

#include <algorithm>

namespace {
// A run goes from Begin, which subscribes to the chests and loads the state, through Update, which
// moves the mark and shows chests after each delay, to End, which unsubscribes and saves.
// _generatedCount is what the player may still collect, while _activeDoubloonsChests holds just
// the part on screen; a pick-up lowers both. Time is measured from a mark that pairs a wall-clock
// stamp with the play clock, so Mark sets both together. Chests must be bound before Begin, which
// subscribes only to those already listed.
constexpr const char* TAG = "events";
// The chest model's footprint, for its tap box.
const platform::Vector3 CHEST_TAP_SIZE{1.1f, 1.0f, 0.9f};

platform::Random::Stream& ChestRandom() {
    static platform::Random::Stream& stream = platform::Random::Named("events");
    return stream;
}
} // namespace

DoubloonsGenerator* DoubloonsGenerator::AddTo(platform::Scene& scene) {
    return platform::GameObject::Create("DoubloonsGenerator", scene)
        ->AddComponent<DoubloonsGenerator>();
}

void DoubloonsGenerator::BindChests(platform::Transform& root) {
    for (platform::Transform* child : root.children()) {
        platform::GameObject& object = child->gameObject();
        auto* chest = object.AddComponent<DoubloonsChest>();
        chest->_goalFx = &DoubloonsGoalFx::Template();
        auto* box = object.AddComponent<platform::physics::BoxCollider>();
        box->size = CHEST_TAP_SIZE;
        // Raised by half its height so that the box stands on the chest's origin: a height of 1.0
        // puts the centre at 0.5 and spans 0 to 1.
        box->center = platform::Vector3(0.0f, CHEST_TAP_SIZE.y * 0.5f, 0.0f);
        box->SetLayer(RaycastForwarder::LAYER_TAPPABLE);
        auto* touch = object.AddComponent<TouchDetecter3D>();
        // Each tap goes to Collect, which ignores a chest that is not shown, so the handler can
        // stay attached while the chest is hidden.
        touch->OnClick.Add(chest, "chest",
                           [chest](const platform::ui::PointerEventData&) { chest->Collect(); });
        _doubloonsChests.emplace_back(chest);
        // Hidden from the first frame: only the generator shows a chest.
        chest->Hide();
    }
}

void DoubloonsGenerator::Start() {
    if (_doubloonsChests.empty()) {
        if (platform::GameObject* node = FindObjectByPath(*gameObject().scene(), CHESTS_NODE))
            BindChests(node->transform());
        else
            platform::Log::Errorf(TAG, "no \"{}\" node in scene \"{}\"; no chests", CHESTS_NODE,
                                  gameObject().scene()->name());
    }
    // Runs even when no chests were found; the count is then still loaded and saved.
    Begin();
}

void DoubloonsGenerator::OnEnable() {
    // The first enable waits for Start, when the scene's chests exist.
    if (_startedOnce) Begin();
}

void DoubloonsGenerator::Begin() {
    _startedOnce = true;
    // Start and OnEnable both lead here. A second pass would subscribe to each chest twice, and
    // one pick-up would then lower the count by two.
    if (_running) return;
    _running = true;
    for (const auto& ref : _doubloonsChests) {
        if (DoubloonsChest* chest = ref.Get()) {
            chest->OnCollected.Add(this, &DoubloonsGenerator::OnChestCollected);
            // Hidden to match the active list cleared below. ShowChests picks only hidden chests,
            // so one left visible would be neither counted nor chosen.
            chest->Hide();
        }
    }
    _activeDoubloonsChests.clear();
    _currentGenerationChance = _startChance;
    LoadState(DateTime::UtcNow());
}

void DoubloonsGenerator::LoadState(DateTime nowUtc) {
    RestoreState(Modules::Saves::Serializer::Load<State>(STATE_NAME), nowUtc);
}

void DoubloonsGenerator::RestoreState(std::shared_ptr<State> loaded, DateTime nowUtc) {
    _currentState = std::move(loaded);
    if (_currentState) {
        // A negative count from the file is raised to zero before anything uses it.
        _currentState->_generatedCount = std::max(0, _currentState->_generatedCount);
        Mark(OfflineReward::StampToUtc(_currentState->_lastActiveDate), nowUtc);
    } else {
        _currentState = std::make_shared<State>();
        // A first start owes the tutorial chests without showing them: with the defaults, four are
        // pending until 60 seconds have passed.
        _currentState->_generatedCount = _tutorChestsCount;
        _currentState->_lastActiveDate = nowUtc.ToLocalTime();
        Mark(nowUtc, nowUtc);
    }
    // Has to come before the dereference below. A false result means that the elapsed time for
    // this same nowUtc has a value.
    if (RestampIfClockBehind(nowUtc)) return;
    // Catching up: a generation step only moves the date to now, so one step stands for any
    // number of whole delays missed.
    if (*SecondsSinceLastActive(nowUtc) >= static_cast<double>(_generationDelaySeconds) &&
        _currentState->_generatedCount != _maxChestsCount)
        GenerationStep(nowUtc);
}

void DoubloonsGenerator::Mark(DateTime stampUtc, DateTime nowUtc) {
    _lastActiveUtc = stampUtc;
    // Play time is noted with the stamp, and the gap that already existed is kept beside it, so a
    // stamp loaded from the file carries its age into the play-time measure.
    _markPlaySeconds = platform::Time::unscaledTimeAsDouble();
    const std::optional<TimeSpan> gap = platform::CheckedGap(nowUtc, stampUtc);
    _markGapSeconds = gap ? gap->TotalSeconds() : 0.0;
}

std::optional<double> DoubloonsGenerator::SecondsSinceLastActive(DateTime nowUtc) const {
    const std::optional<TimeSpan> gap = platform::CheckedGap(nowUtc, _lastActiveUtc);
    // Empty rather than zero, so that callers can tell a clock behind the stamp from a stamp just
    // made.
    if (!gap || gap->ticks < 0) return std::nullopt;
    // For example, a stamp 40 seconds old when marked, plus 25 seconds of play, gives 65. If the
    // wall clock shows only 50, the result is 65 and a 60-second delay has passed.
    const double played =
        _markGapSeconds + (platform::Time::unscaledTimeAsDouble() - _markPlaySeconds);
    return std::max(gap->TotalSeconds(), played);
}

bool DoubloonsGenerator::RestampIfClockBehind(DateTime nowUtc) {
    if (SecondsSinceLastActive(nowUtc)) return false;
    platform::Log::Info(TAG, "clock behind doubloon stamp; restamped");
    // The delay starts over from the present time; waiting for the clock to catch up with a future
    // stamp could take arbitrarily long.
    Mark(nowUtc, nowUtc);
    return true;
}

void DoubloonsGenerator::Update() {
    if (!_running) return;
    const DateTime nowUtc = DateTime::UtcNow();
    if (RestampIfClockBehind(nowUtc)) return;
    if (*SecondsSinceLastActive(nowUtc) < static_cast<double>(_generationDelaySeconds)) return;
    // Moving the mark first starts the next delay, so ShowChests runs once per delay and not on
    // every frame.
    GenerationStep(nowUtc);
    ShowChests();
}

void DoubloonsGenerator::ShowChests() {
    const std::size_t before = _activeDoubloonsChests.size();
    const std::size_t wanted =
        static_cast<std::size_t>(std::max(0, _currentState->_generatedCount));
    // Tops up to the count: with four owed and one on screen, up to three more appear.
    while (_activeDoubloonsChests.size() < wanted) {
        // Counted again on each pass, because the previous pass showed one. Chests that no longer
        // exist are left out.
        const auto hidden = static_cast<int>(
            std::count_if(_doubloonsChests.begin(), _doubloonsChests.end(), [](const auto& ref) {
                const DoubloonsChest* c = ref.Get();
                return c != nullptr && !c->IsShown();
            }));
        // With fewer chests than the count, the rest stay pending in _generatedCount and are tried
        // again after a later delay.
        if (hidden == 0) break;
        int pick = ChestRandom().Range(0, hidden);
        for (const auto& ref : _doubloonsChests) {
            DoubloonsChest* chest = ref.Get();
            if (chest == nullptr || chest->IsShown()) continue;
            // pick counts down over hidden chests only: a pick of 2 passes two of them and shows
            // the third.
            if (pick-- == 0) {
                chest->Show();
                _activeDoubloonsChests.push_back(chest);
                break;
            }
        }
    }
    if (_activeDoubloonsChests.size() != before)
        platform::Log::Infof(TAG, "chests shown {}", _activeDoubloonsChests.size());
}

void DoubloonsGenerator::OnChestCollected(DoubloonsChest* const& chest) {
    const auto it = std::find(_activeDoubloonsChests.begin(), _activeDoubloonsChests.end(), chest);
    if (it != _activeDoubloonsChests.end()) _activeDoubloonsChests.erase(it);
    // Lowered together with the active list, so a collected chest is not replaced: four owed and
    // four shown become three and three.
    _currentState->_generatedCount = std::max(0, _currentState->_generatedCount - 1);
    // In the same frame as the payment: a process killed now must not bring the chest back.
    SaveState();
}

bool DoubloonsGenerator::SaveState() {
    if (!_currentState) return false;
    // Kept in UTC, written as local time like the continents' background stamps.
    _currentState->_lastActiveDate = _lastActiveUtc.ToLocalTime();
    // A failed write is caught here, so it does not break off the pick-up or the shutdown that
    // asked for the save.
    try {
        Modules::Saves::Serializer::Save(STATE_NAME, *_currentState);
    } catch (const std::exception& e) {
        platform::Log::Errorf(TAG, "saving {} failed: {}", STATE_NAME, e.what());
        return false;
    }
    return true;
}

void DoubloonsGenerator::End() {
    // Disabling and destroying both call End; whichever comes second stops here and does not move
    // the stamp or save again.
    if (!_running) return;
    _running = false;
    for (const auto& ref : _doubloonsChests) {
        if (DoubloonsChest* chest = ref.Get())
            chest->OnCollected.Remove(this, &DoubloonsGenerator::OnChestCollected);
    }
    const DateTime nowUtc = DateTime::UtcNow();
    // Before SaveState, which writes this stamp. The next Begin therefore measures its delay from
    // the moment the generator stopped.
    Mark(nowUtc, nowUtc);
    // The count as it stands: shown and still pending chests alike.
    SaveState();
}

void DoubloonsGenerator::OnDisable() {
    End();
}

void DoubloonsGenerator::OnDestroy() {
    End();
}

void DoubloonsGenerator::OnApplicationFocus(bool focused) {
    // A process in the background may be killed without further notice. The generator keeps
    // running, so the stamp is saved as it is and not moved to now.
    if (!focused && _running) SaveState();
}
