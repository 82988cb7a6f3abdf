// Booster bookkeeping of a continent: restore, tick, start, retire, and the record copies the
// in-memory store makes of booster records.
#include "boosters/ContinentBoostersController.h"

#include "boosters/BoosterAutotap.h"
#include "boosters/BoosterCollect.h"
#include "boosters/BoosterIncome.h"
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoosterProposal.h"
#include "boosters/ITimerTarget.h"
#include "core/SoundCues.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "platform/audio/audio.h"
#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* TAG = "Boosters";

// Not owned: a settings object passed to OverrideSettings must stay alive until null or another
// object replaces it here.
const BoostersSettings* gOverride = nullptr;

// Only the saved members travel: a copy is a record, not a running booster.
std::shared_ptr<IBooster> CopyBooster(const IBooster& booster) {
    // IBooster cannot be copied, so each class has its own branch that copies field by field into
    // a fresh object. A new saved member has to be added to its branch, or it is lost whenever a
    // record is copied. Listeners stay with the source booster.
    if (const auto* income = dynamic_cast<const BoosterIncome*>(&booster)) {
        auto copy = std::make_shared<BoosterIncome>();
        copy->BoosterType = income->BoosterType;
        copy->IsActive = income->IsActive;
        copy->RemainTime = income->RemainTime;
        return copy;
    }
    if (const auto* autotap = dynamic_cast<const BoosterAutotap*>(&booster)) {
        auto copy = std::make_shared<BoosterAutotap>();
        copy->BoosterType = autotap->BoosterType;
        copy->RemainTime = autotap->RemainTime;
        return copy;
    }
    if (const auto* collect = dynamic_cast<const BoosterCollect*>(&booster)) {
        auto copy = std::make_shared<BoosterCollect>();
        copy->BoosterType = collect->BoosterType;
        return copy;
    }
    // Reached by a booster class that has no branch above; the caller gets null instead of a
    // partial copy.
    return nullptr;
}

// Run for its side effect: static initialization hands CopyBooster to the record copying code. The
// bool only gives the lambda something to initialize, and Settings() names it so that it counts as
// used.
const bool COPIER_REGISTERED = [] {
    RecordCopy::SetBoosterCopier(&CopyBooster);
    return true;
}();

// Falls back to the number when the enum value has no name, so a log line about an unnamed value 7
// still says "7".
std::string TypeText(BoosterType type) {
    const std::string_view name = platform::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

std::shared_ptr<BoosterBase> CreateBooster(const BoosterSettings& settings) {
    std::shared_ptr<BoosterBase> booster;
    switch (settings.Type()) {
    case BoosterType::Autotap:
        booster = std::make_shared<BoosterAutotap>();
        break;
    case BoosterType::Income2X:
        booster = std::make_shared<BoosterIncome>();
        break;
    case BoosterType::Collect1:
        booster = std::make_shared<BoosterCollect>();
        break;
    default:
        return nullptr;
    }
    // Fits comes before Create, so a booster is filled only from settings its own class accepts. A
    // refusal looks the same to the caller as an unknown type: null.
    if (!booster->Fits(settings)) return nullptr;
    booster->Create(settings);
    return booster;
}

} // namespace

void ContinentBoostersController::OverrideSettings(const BoostersSettings* settings) {
    gOverride = settings;
}

const BoostersSettings* ContinentBoostersController::Settings() {
    (void)COPIER_REGISTERED;
    return gOverride != nullptr ? gOverride : BoostersSettings::Current();
}

// Works directly on the record's list, so an erase here also removes the booster from the
// continent's record. The proposal component is initialized last on both paths, after the boosters
// are in place.
void ContinentBoostersController::Initialize(ContinentComponent& continent) {
    _continentComponent = &continent;
    _activeBoosters = continent.Record().Boosters;
    if (!_activeBoosters) {
        InitializeProposal();
        return;
    }
    auto& list = *_activeBoosters;
    // Settings are looked up only when there is something to restore; with an empty list the loop
    // below never reads the null.
    const BoostersSettings* all = list.empty() ? nullptr : Settings();
    const std::string& id = continent.Record().Id;
    // The loop header does not advance i, because each path decides that itself. With A, B, C in
    // the list and B retired at index 1, C moves to index 1 and i must stay there to reach it.
    for (std::size_t i = 0; i < list.size();) {
        // Held here so a booster that retires during its own start outlives the call.
        std::shared_ptr<IBooster> held = list[i];
        auto* booster = dynamic_cast<BoosterBase*>(held.get());
        if (booster == nullptr) {
            platform::Log::Warningf(TAG,
                                    "{}: booster {} is empty or of an unknown class; kept as "
                                    "saved",
                                    id, i);
            ++i;
            continue;
        }
        const BoosterSettings* settings =
            all != nullptr ? all->GetSettingsByType(booster->BoosterType) : nullptr;
        if (settings == nullptr || !booster->Fits(*settings)) {
            platform::Log::Warningf(TAG, "{}: booster {} of type {} has no settings; kept as saved",
                                    id, i, TypeText(booster->BoosterType));
            ++i;
            continue;
        }
        // Checked before Listen, so a booster dropped here has no handler of this controller
        // attached and is erased directly, not through OnBoosterDiactivatedHandler.
        if (!booster->PrepareRestore(*settings)) {
            platform::Log::Infof(TAG, "{}: saved {} booster {} cannot run; retired", id,
                                 TypeText(booster->BoosterType), i);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Must precede Initialize: a booster may announce its start, or even its end, from inside
        // that call, and the end handler is what takes it off the list.
        Listen(*booster);
        booster->Initialize(continent, *settings);
        // Still at i unless it left the list during its start.
        if (i < list.size() && list[i] == held) ++i;
    }
    InitializeProposal();
}

void ContinentBoostersController::InitializeProposal() {
    if (auto* proposal = gameObject().GetComponent<ContinentBoosterProposal>())
        proposal->Initialize();
}

// Only detaches the handlers. The list and the continent pointer are kept, which Reset relies on.
void ContinentBoostersController::Deinitialize() {
    if (!_activeBoosters) return;
    for (const auto& booster : *_activeBoosters)
        if (booster) Unlisten(*booster);
}

void ContinentBoostersController::Reset() {
    // Comes first because it works on the list still held; Initialize then replaces that with
    // whatever list the record has now.
    Deinitialize();
    if (_continentComponent) Initialize(*_continentComponent);
}

void ContinentBoostersController::DeactivateAll() {
    if (!_activeBoosters) return;
    auto& list = *_activeBoosters;
    // Walks from the back because ending a booster makes the handler erase it, which moves only
    // the entries behind it, already visited.
    for (std::size_t i = list.size(); i-- > 0;) {
        // One ending can take more than one booster off the list. If two of three leave at i = 2,
        // the size is 1 and the next i = 1 is past the end.
        if (i >= list.size()) continue;
        std::shared_ptr<IBooster> held = list[i];
        if (auto* booster = dynamic_cast<BoosterBase*>(held.get()); booster && booster->IsRunning())
            booster->Diactivate();
    }
}

// Does not look for a running booster of the same kind, so two calls add two boosters. True means
// the booster was started, not that it is still running on return.
bool ContinentBoostersController::ActivateBooster(BoosterType boosterType) {
    if (_continentComponent == nullptr) return false;
    const BoostersSettings* all = Settings();
    const BoosterSettings* settings = all ? all->GetSettingsByType(boosterType) : nullptr;
    std::shared_ptr<BoosterBase> booster = settings ? CreateBooster(*settings) : nullptr;
    if (!booster) {
        platform::Log::Errorf(TAG, "{}: no settings to start a {} booster",
                              _continentComponent->Record().Id, TypeText(boosterType));
        return false;
    }
    if (!_activeBoosters) {
        // The new list is stored in the record first and then taken from it, so both refer to the
        // same one.
        _continentComponent->Record().Boosters = MakeRecordList<IBooster>();
        _activeBoosters = _continentComponent->Record().Boosters;
    }
    // Added before its start, so that a booster ending inside Initialize is found in the list and
    // retired by the handler.
    _activeBoosters->push_back(booster);
    Listen(*booster);
    booster->Initialize(*_continentComponent, *settings);
    platform::Audio::Play(SoundCues::Booster);
    return true;
}

// The pointer is not owning: it holds only while the booster is in the list, or in _retired until
// the next Update.
IBooster* ContinentBoostersController::FindRunning(BoosterType boosterType) const {
    if (!_activeBoosters) return nullptr;
    for (const auto& b : *_activeBoosters) {
        auto* booster = dynamic_cast<BoosterBase*>(b.get());
        if (booster && booster->IsRunning() && booster->BoosterType == boosterType) return booster;
    }
    return nullptr;
}

void ContinentBoostersController::Update() {
    // Done before the early return, so the last booster to finish is released even when the list
    // is now empty.
    _retired.clear();
    if (!_activeBoosters || _activeBoosters->empty()) return;
    const float dt = platform::Time::deltaTime();
    auto& list = *_activeBoosters;
    _ticking = true;
    // Boosters started during the tick begin next frame.
    _tickEnd = static_cast<std::ptrdiff_t>(list.size());
    // If A of A, B, C ends during its own tick, the handler lowers _tickEnd from 3 to 2 and
    // _tickIndex from 0 to -1; the increment then gives 0, where B now stands.
    for (_tickIndex = 0; _tickIndex < _tickEnd; ++_tickIndex) {
        // A copy of the pointer, not a reference into the list: a booster started or retired
        // during the tick can move the list's elements.
        std::shared_ptr<IBooster> held = list[static_cast<std::size_t>(_tickIndex)];
        auto* booster = dynamic_cast<BoosterBase*>(held.get());
        if (booster && booster->IsRunning()) booster->Update(dt);
    }
    _ticking = false;
    _tickIndex = -1;
}

void ContinentBoostersController::OnDestroy() {
    Deinitialize();
}

void ContinentBoostersController::Listen(IBooster& booster) {
    // Removing first keeps a single subscription when Initialize meets a booster that is already
    // listened to.
    Unlisten(booster);
    booster.OnBoosterActivated.Add(this, &ContinentBoostersController::OnBoosterActivatedHandler);
    booster.OnBoosterDiactivated.Add(this,
                                     &ContinentBoostersController::OnBoosterDiactivatedHandler);
}

void ContinentBoostersController::Unlisten(IBooster& booster) {
    booster.OnBoosterActivated.Remove(this,
                                      &ContinentBoostersController::OnBoosterActivatedHandler);
    booster.OnBoosterDiactivated.Remove(this,
                                        &ContinentBoostersController::OnBoosterDiactivatedHandler);
}

void ContinentBoostersController::OnBoosterActivatedHandler(IBooster* const& booster) {
    const std::string_view id =
        _continentComponent ? std::string_view(_continentComponent->Record().Id) : "";
    if (const auto* timer = dynamic_cast<const ITimerTarget*>(booster))
        platform::Log::Infof(TAG, "{}: {} booster activated, {:.1f} s left", id,
                             TypeText(booster->GetBoosterType()), timer->GetRemainTime());
    else
        platform::Log::Infof(TAG, "{}: {} booster activated", id,
                             TypeText(booster->GetBoosterType()));
    OnBoosterActivated.Raise(booster);
}

// The order matters: the booster leaves the list, then loses its handlers, then its end is
// announced. Subscribers therefore see a list without it, while _retired keeps the pointer they
// receive valid.
void ContinentBoostersController::OnBoosterDiactivatedHandler(IBooster* const& booster) {
    if (_activeBoosters) {
        auto& list = *_activeBoosters;
        auto it = std::find_if(list.begin(), list.end(),
                               [booster](const auto& b) { return b.get() == booster; });
        if (it != list.end()) {
            const std::ptrdiff_t at = it - list.begin();
            // Whoever ended it may still be inside it: it lives until the next tick.
            _retired.push_back(std::move(*it));
            list.erase(it);
            if (_ticking) {
                // Boosters started during this tick sit at or beyond _tickEnd, so their leaving
                // does not shorten the walk. With end 4 and index 2, one leaving at 1 gives end 3
                // and index 1, and the next step reaches the former entry 3.
                if (at < _tickEnd) --_tickEnd;
                if (at <= _tickIndex) --_tickIndex;
            }
        }
    }
    // Runs while the booster is raising this very event, so the event has to tolerate a handler
    // being removed during the raise.
    Unlisten(*booster);
    OnBoosterDiactivated.Raise(booster);
}
