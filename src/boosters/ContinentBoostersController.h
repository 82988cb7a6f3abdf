// The boosters of one continent: restores them from the continent record, ticks them on scaled
// game time whether the continent is shown or not, starts new ones and retires finished ones,
// forwarding their start and end to the rest of the game.
#pragma once

#include "boosters/BoosterType.h"
#include "core/RecordList.h"
#include "platform/component.h"
#include "platform/event.h"

#include <cstddef>
#include <memory>
#include <vector>

class BoosterBase;
class BoostersSettings;
class ContinentComponent;
class IBooster;

class ContinentBoostersController : public platform::Component {
public:
    // Takes the record's booster list and restores what it holds: each booster whose kind has
    // settings re-activates; saved times that cannot run retire it unannounced; a kind without
    // settings stays in the list untouched (logged).
    void Initialize(ContinentComponent& continent);
    void Deinitialize();
    void Reset();
    // Ends every running booster with its deactivation announced (the reset drops them).
    void DeactivateAll();

    // Starts a new booster of that kind; false (logged) when the kind has no settings.
    bool ActivateBooster(BoosterType boosterType);

    // The record's list itself (null before Initialize or when the record has none).
    const RecordList<IBooster>& ActiveBoosters() const { return _activeBoosters; }
    // The first running booster of that kind, or null.
    IBooster* FindRunning(BoosterType boosterType) const;

    // Settings used instead of the content folder's (tests); null restores the default.
    static void OverrideSettings(const BoostersSettings* settings);
    // The override, else the content folder's settings (null without a booster asset).
    static const BoostersSettings* Settings();

    platform::Event<IBooster*> OnBoosterActivated;
    platform::Event<IBooster*> OnBoosterDiactivated;

    void Update() override;
    void OnDestroy() override;

private:
    void Listen(IBooster& booster);
    void Unlisten(IBooster& booster);
    void OnBoosterActivatedHandler(IBooster* const& booster);
    void OnBoosterDiactivatedHandler(IBooster* const& booster);
    void InitializeProposal();

    ContinentComponent* _continentComponent = nullptr;
    RecordList<IBooster> _activeBoosters;
    // The tick walks the list by index; a booster leaving mid-tick moves these so every other
    // booster still ticks exactly once.
    std::ptrdiff_t _tickIndex = -1;
    // Boosters that left the list, kept until the next frame (capacity kept: no allocation).
    std::vector<std::shared_ptr<IBooster>> _retired;
    std::ptrdiff_t _tickEnd = 0;
    bool _ticking = false;
};
