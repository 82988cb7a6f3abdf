// The tutorial controller's start-up, checks and transitions.
#include "tutorial/TutorialController.h"

#include "core/GameEvents.h"
#include "core/PrefsWriteThrough.h"
#include "core/Saves.h"
#include "platform/log.h"
#include "tutorial/TutorialEvents.h"

#include <filesystem>
#include <fmt/format.h>

using Modules::Saves::Saves;

namespace Quavelo {
namespace {
// Drives the tutorials from game start to completion. OnGameStarted first settles saves from
// before the tutorials, then CheckTutorial raises a start for each due one; the controller hears
// its own event, unlocks the tutorial and plays its start actions. A completion is saved, runs its
// executions and leads back to CheckTutorial, which moves the chain on. Progress lives in Saves,
// while _sequences holds the running routine of each tutorial.
constexpr const char* TAG = "tutorial";

// Tells a player who has met the current tutorials from one who has not: a single unlocked or
// completed id is enough.
bool AnyTutorialKeySet() {
    for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i) {
        auto id = static_cast<TutorialID>(i);
        if (Saves::IsTutorialUnlocked(id) || Saves::IsTutorialCompleted(id)) return true;
    }
    return false;
}

std::size_t Slot(TutorialID id) {
    return static_cast<std::size_t>(id);
}
} // namespace

// saveExisted is taken at construction and only used at game start, so it reflects the folder as
// the caller found it, not files written in between.
TutorialController::TutorialController(std::shared_ptr<TutorialData> data, bool saveExisted)
    : _data(std::move(data)), _saveExisted(saveExisted) {}

bool TutorialController::SaveFileExists(const std::string& folder) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "World.dat" || name == "World.dat.bak") return true;
        // Both ends of the name must match: Continent_1.dat.bak counts, Continent_1.tmp does not.
        if (name.starts_with("Continent_") &&
            (name.ends_with(".dat") || name.ends_with(".dat.bak")))
            return true;
    }
    return false;
}

void TutorialController::Awake() {
    if (_subscribed) return;
    GameEvents::OnGameStarted.Add(this, &TutorialController::OnGameStarted);
    TutorialEvents::OnTutorialStart.Add(this, &TutorialController::OnTutorialStart);
    TutorialEvents::OnTutorialComplete.Add(this, &TutorialController::OnTutorialComplete);
    TutorialEvents::OnTutorialInit.Add(this, &TutorialController::OnTutorialInit);
    _subscribed = true;
}

void TutorialController::OnDestroy() {
    if (_subscribed) {
        GameEvents::OnGameStarted.Remove(this, &TutorialController::OnGameStarted);
        TutorialEvents::OnTutorialStart.Remove(this, &TutorialController::OnTutorialStart);
        TutorialEvents::OnTutorialComplete.Remove(this, &TutorialController::OnTutorialComplete);
        TutorialEvents::OnTutorialInit.Remove(this, &TutorialController::OnTutorialInit);
        _subscribed = false;
    }
    // Kept apart from the subscription check, so the summary is logged once even if Awake never
    // ran or destroy is called again.
    if (!_summaryLogged) {
        _summaryLogged = true;
        platform::Log::Infof(TAG, "summary {}", Summary());
    }
}

bool TutorialController::IsPending(const TutorialContent& content) const {
    const TutorialID id = content.ID();
    // Content marked active is due without ever being unlocked; other content waits until
    // something unlocks it. Completion overrides both.
    return (content.Active() || Saves::IsTutorialUnlocked(id)) && !Saves::IsTutorialCompleted(id);
}

std::string TutorialController::Summary() const {
    int completed = 0;
    std::string pending;
    for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i)
        if (Saves::IsTutorialCompleted(static_cast<TutorialID>(i))) ++completed;
    if (_data != nullptr) {
        for (const TutorialContent& c : _data->Tutorial()) {
            if (!IsPending(c)) continue;
            if (!pending.empty()) pending += ',';
            pending += TutorialIDName(c.ID());
        }
    }
    return fmt::format("completed={} pending=[{}] lock={}", completed, pending,
                       Saves::HouseObjectBoughtLock().Value());
}

void TutorialController::ForceTutorialCompleted() {
    // Groups the many writes below into one flush when it goes out of scope.
    Modules::Saves::PrefsFlushBatch batch;
    // Gameplay reads some ids directly, so every member counts, listed in the data or not.
    for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i) {
        Saves::SetTutorialUnlocked(static_cast<TutorialID>(i));
        Saves::SetTutorialCompleted(static_cast<TutorialID>(i));
    }
    Saves::IsWorldMapAvailable().SetValue(1);
    Saves::HouseObjectBoughtLock().SetValue(0);
}

void TutorialController::OnGameStarted() {
    // The two cases exclude each other. This one relies on traces of the older tutorial; the next
    // covers a save that existed at launch with neither the finished flag nor a key of the current
    // tutorials.
    if (Saves::IsOldTutorialFinished().Value() == 0 && Saves::IsOldTutorialFirstStepExist()) {
        // The flag goes last in the same flush: a kill before it reruns the whole migration.
        Modules::Saves::PrefsFlushBatch batch;
        ForceTutorialCompleted();
        Saves::IsOldTutorialFinished().SetValue(1);
        platform::Log::Info(TAG, "forced completion (older tutorial finished)");
    } else if (_saveExisted && Saves::IsOldTutorialFinished().Value() == 0 &&
               !AnyTutorialKeySet()) {
        ForceTutorialCompleted();
        platform::Log::Info(TAG, "forced completion (pre-tutorial save)");
    }
    // A lock left by skipped or interrupted progress would block every house for good; a
    // pending tutorial that wants it sets it again when it starts.
    if (Saves::HouseObjectBoughtLock().Value() != 0) Saves::HouseObjectBoughtLock().SetValue(0);
    // Runs after the migration and the lock reset, so forced completions are not started and a
    // lock set by a starting tutorial is not cleared again.
    CheckTutorial();
}

void TutorialController::CheckTutorial() {
    if (_data == nullptr) return;
    // The list first: a start can complete tutorials (and change what is pending) under us.
    std::array<TutorialID, 15> due{};
    std::size_t count = 0;
    // At most 15 ids are collected per pass; the bound is tested first, so the array cannot
    // overflow.
    for (const TutorialContent& c : _data->Tutorial())
        if (count < due.size() && IsPending(c)) due[count++] = c.ID();
    for (std::size_t i = 0; i < count; ++i) {
        const TutorialContent* c = _data->Find(due[i]);
        // An earlier start in this loop may have completed this tutorial, so its state is checked
        // again just before raising.
        if (c == nullptr || !IsPending(*c)) continue;
        // This also reaches the controller's own OnTutorialStart, which does the unlocking and
        // plays the start actions.
        TutorialEvents::OnTutorialStart.Raise(c->ID(), c->Delay());
    }
}

void TutorialController::OnTutorialInit(const TutorialID& id) {
    platform::Log::Infof(TAG, "OnTutorialInit {}", TutorialIDName(id));
    const TutorialContent* c = _data != nullptr ? _data->Find(id) : nullptr;
    if (c == nullptr) {
        platform::Log::Errorf(TAG, "OnTutorialInit {}: no content in {}", TutorialIDName(id),
                              TutorialData::ASSET);
        return;
    }
    // A component can announce itself after its tutorial is done; answering with a start would
    // replay it.
    if (Saves::IsTutorialCompleted(id)) return;
    TutorialEvents::OnTutorialStart.Raise(id, c->Delay());
}

void TutorialController::OnTutorialStart(const TutorialID& id, const float&) {
    if (Saves::IsTutorialCompleted(id)) return;
    platform::Log::Infof(TAG, "OnTutorialStart {}", TutorialIDName(id));
    if (!Saves::IsTutorialUnlocked(id)) Saves::SetTutorialUnlocked(id);
    // One start-action routine per tutorial: a replay while one runs would stack popups.
    platform::RoutineHandle& running = _sequences[Slot(id)];
    // CheckTutorial raises a start for whatever is still pending, so repeated starts are normal.
    // Once the routine has ended, a new start plays the actions again.
    if (running.IsValid() && IsRoutineRunning(running)) return;
    running = StartRoutine(PlaySequence(id));
}

platform::Routine TutorialController::PlaySequence(TutorialID id) {
    const TutorialContent* c = _data != nullptr ? _data->Find(id) : nullptr;
    // A tutorial without content can still be started and unlocked; it just has no actions to
    // play.
    if (c == nullptr) co_return;
    for (const std::unique_ptr<ISequence>& step : c->StartActions()) {
        step->Init();
        platform::Routine work = step->Do();
        // Waits for the step to end before the next one is initialised, so a step's Init sees what
        // the earlier steps did.
        co_await work;
    }
}

void TutorialController::OnTutorialComplete(const TutorialID& id) {
    // Returning here keeps the executions from running a second time when completion is reported
    // twice.
    if (Saves::IsTutorialCompleted(id)) {
        platform::Log::Infof(TAG, "repeat completion of {} ignored", TutorialIDName(id));
        return;
    }
    platform::Log::Infof(TAG, "OnTutorialComplete {}", TutorialIDName(id));
    const TutorialContent* c = _data != nullptr ? _data->Find(id) : nullptr;
    // Only logged: the completion is still saved below, and just the executions are skipped.
    if (c == nullptr)
        platform::Log::Errorf(TAG, "OnTutorialComplete {}: no content in {}", TutorialIDName(id),
                              TutorialData::ASSET);
    {
        // The completion and what it unlocks land together, so a kill never strands the chain.
        Modules::Saves::PrefsFlushBatch batch;
        // Keeps the rule that a completed tutorial is also unlocked, even if it was completed
        // without being started.
        if (!Saves::IsTutorialUnlocked(id)) Saves::SetTutorialUnlocked(id);
        Saves::SetTutorialCompleted(id);
        if (c != nullptr)
            for (const std::unique_ptr<ITutorialExecution>& e : c->Executions()) e->Execute();
    }
    // Called after the batch has closed, so the saved state is flushed before new starts go out.
    // If an execution unlocked a second tutorial, that one is now pending and is started here.
    CheckTutorial();
}

} // namespace Quavelo
