// Decides which tutorials run: at game start (after any forced completion) it starts every
// pending one, plays a started tutorial's start actions, and on a completion stores it, runs
// its finish executions and starts whatever became pending. The preference store holds all
// progress; the controller keeps only the data and its running start-action routines.
#pragma once

#include "platform/component.h"
#include "tutorial/TutorialData.h"

#include <array>
#include <memory>
#include <string>

namespace Quavelo {

class TutorialController : public platform::Component {
public:
    // `saveExisted`: a save file was in the data folder when the game scene was made (a
    // returning player from before the tutorial, when no tutorial key is set).
    explicit TutorialController(std::shared_ptr<TutorialData> data, bool saveExisted = false);

    // Whether World.dat, a Continent_*.dat or a backup of one is in `folder`.
    static bool SaveFileExists(const std::string& folder);

    void Awake() override;
    void OnDestroy() override;

    const TutorialData* Data() const { return _data.get(); }
    // Pending: unlocked (or active in the data) and not completed.
    bool IsPending(const TutorialContent& content) const;
    // "completed=<n> pending=[<names>] lock=<n>", as the quit line writes it.
    std::string Summary() const;

    // Marks every tutorial unlocked and completed, opens the world map and frees the house
    // lock, all in one flush.
    void ForceTutorialCompleted();
    // Starts every pending tutorial, in data order.
    void CheckTutorial();

private:
    void OnGameStarted();
    void OnTutorialInit(const TutorialID& id);
    void OnTutorialStart(const TutorialID& id, const float& delay);
    void OnTutorialComplete(const TutorialID& id);
    platform::Routine PlaySequence(TutorialID id);

    std::shared_ptr<TutorialData> _data;
    bool _saveExisted = false;
    bool _subscribed = false;
    bool _summaryLogged = false;
    std::array<platform::RoutineHandle, 15> _sequences{};
};

} // namespace Quavelo
