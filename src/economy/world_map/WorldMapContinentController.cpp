// The world-map card: state faces, markers, income label and the reset sequence.
#include "economy/world_map/WorldMapContinentController.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "economy/world_map/UnlockContinentButton.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/DataProvider.h"
#include "ui/UI.h"
#include "ui/UiAnimator.h"

#include <fmt/format.h>

namespace {
// Looks up the card's continent by id and shows the card as owned, buyable or locked accordingly.
// Money events just raise a flag, which LateUpdate turns into one label refresh. A reset starts by
// recording the bought passages and the reward; Update then plays the effects by elapsed time,
// commits, and later opens the info panel. Disabling or destroying the card commits a running
// reset at once. The continent is held by a checked handle, so its users test for null first.
constexpr const char* TAG = "WorldMapContinentController";
constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Null is accepted, so a prefab may leave parts out, and an object already in the wanted state is
// not switched again.
void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void WorldMapContinentController::FindContinent() {
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    _continentComponent = controller != nullptr ? controller->Find(_parts.continentId) : nullptr;
}

void WorldMapContinentController::ListenToContinent(bool listen) {
    // Keeps additions and removals paired, so asking twice for the same state does not subscribe
    // twice.
    if (_listeningToContinent == listen) return;
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr) {
        // With no continent there is no event to detach from; clearing the flag lets a continent
        // found later be subscribed.
        _listeningToContinent = false;
        return;
    }
    auto& event = continent->ContinentDataController().OnMoneyAmountChanged;
    if (listen)
        event.Add(this, &WorldMapContinentController::OnMoneyAmountChanged);
    else
        event.Remove(this, &WorldMapContinentController::OnMoneyAmountChanged);
    _listeningToContinent = listen;
}

void WorldMapContinentController::OnEnable() {
    if (!_listening) {
        GameEvents::OnContinentBought.Add(this, &WorldMapContinentController::OnContinentBought);
        if (_parts.enterButton != nullptr)
            _parts.enterButton->onClick.Add(this, "enter", [this] { OnEnterClicked(); });
        _listening = true;
    }
    // The order matters: the lookup fills the handle that the subscription and the faces both
    // read.
    FindContinent();
    ListenToContinent(true);
    CheckState();
}

void WorldMapContinentController::OnDisable() {
    // The player left the map mid-sequence: the panel closed and the effects played, so the
    // reset happens now rather than never. The faces are refreshed on the next enable (the
    // card may be on its way out).
    if (_resetRunning) CommitReset(false);
    // A negative value means that no panel is due, so a card enabled again later does not open one
    // left over from before.
    _infoPanelIn = -1.0f;
    ListenToContinent(false);
    if (_listening) {
        GameEvents::OnContinentBought.Remove(this, &WorldMapContinentController::OnContinentBought);
        if (_parts.enterButton != nullptr) _parts.enterButton->onClick.Remove(this, "enter");
        _listening = false;
    }
    if (_parts.buyContinentButton != nullptr) _parts.buyContinentButton->DeInitialize();
}

void WorldMapContinentController::OnDestroy() {
    // The card's children may be gone already: pay and reset without touching the faces.
    if (_resetRunning) CommitReset(false);
}

void WorldMapContinentController::OnContinentBought(const std::string&) {
    // Detach before the lookup, while the handle still names the old continent; afterwards the
    // removal would go to the new one. The bought id is ignored because buying another continent
    // can make this card buyable.
    ListenToContinent(false);
    FindContinent();
    ListenToContinent(true);
    CheckState();
}

void WorldMapContinentController::OnMoneyAmountChanged(const double&) {
    // Every payment lands here, many a frame: the label catches up once, in LateUpdate.
    _moneyChanged = true;
}

void WorldMapContinentController::LateUpdate() {
    if (!_moneyChanged) return;
    _moneyChanged = false;
    RefreshIncome();
}

void WorldMapContinentController::RefreshIncome() {
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr || _parts.continentMoneyLabel == nullptr) return;
    const double income = continent->IncomePerSecond();
    // The shown value starts as NaN, which equals nothing, so the first income is written even
    // when it is zero.
    if (income == _shownIncome) return;
    _shownIncome = income;
    _parts.continentMoneyLabel->SetText(
        fmt::format("$ {}/sec", DoubleConverter::FormatDouble(income, 100.0)));
}

void WorldMapContinentController::CheckState() {
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    const bool owned = _continentComponent.Get() != nullptr;
    bool previousCreated = false;
    if (controller != nullptr && _parts.continentSettings != nullptr) {
        const std::string& previous = _parts.continentSettings->PreviousContinentId();
        // With continents A, B and C in a chain and just A owned, A shows its enter button, B its
        // buy button and C the lock. A continent without a predecessor id that is not owned shows
        // the lock too.
        previousCreated = !previous.empty() && controller->Find(previous) != nullptr;
    }
    if (_parts.enterButton != nullptr) Show(&_parts.enterButton->gameObject(), owned);
    Show(_parts.headerObject, owned);
    Show(_parts.lockedButton, !owned && !previousCreated);
    if (_parts.buyContinentButton != nullptr)
        Show(&_parts.buyContinentButton->gameObject(), !owned && previousCreated);
    if (_parts.continentImage != nullptr)
        _parts.continentImage->color = owned ? WHITE : _parts.inactiveColor;
    if (_parts.continentNameLabel != nullptr && _parts.continentSettings != nullptr)
        _parts.continentNameLabel->SetText(_parts.continentSettings->ContinentName());
    if (_parts.cotinentPriceLabel != nullptr && _parts.continentSettings != nullptr)
        _parts.cotinentPriceLabel->SetText(
            DoubleConverter::FormatDouble(_parts.continentSettings->Price(), 100.0));
    RefreshIncome();
    RefreshMarkers();
    CheckNotifications();
    // Runs after the button's object has been switched on above, and again at each CheckState
    // while the continent stays buyable.
    if (_parts.buyContinentButton != nullptr && !owned && previousCreated)
        _parts.buyContinentButton->Initialize();
}

void WorldMapContinentController::RefreshMarkers() {
    ContinentComponent* continent = _continentComponent.Get();
    for (std::size_t i = 0; i < _parts.continentsTransforms.size(); ++i) {
        platform::GameObject* marker = _parts.continentsTransforms[i];
        if (marker == nullptr) continue;
        bool shown = false;
        if (continent != nullptr) {
            const auto& passages = *continent->Record().Passages;
            // With five markers and three passage records, markers 3 and 4 stay hidden, as does
            // one whose record is null or not bought.
            shown = i < passages.size() && passages[i] != nullptr && passages[i]->IsBought;
        }
        Show(marker, shown);
    }
}

void WorldMapContinentController::CheckNotifications() {
    if (_parts.notificationObject == nullptr) return;
    ContinentComponent* continent = _continentComponent.Get();
    bool shown = false;
    if (continent != nullptr) {
        for (const PassageComponent* passage : continent->ActivePassages())
            if (passage->IsAnyUpgradeAvailable()) shown = true;
        shown =
            shown || continent->Record().RemainingExp <= 0.0 || continent->OfflineReward() > 0.0;
    }
    Show(_parts.notificationObject, shown);
}

void WorldMapContinentController::OnEnterClicked() {
    if (_resetRunning) return;
    OpenInfoPanel();
}

void WorldMapContinentController::OpenInfoPanel() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
        // The data object lives on this stack frame, so its pointer is good just for the duration
        // of the Open call.
        const Modules::UI::DataProvider data(this);
        ui->Open(Modules::UI::PanelIds::ContinentInfo, &data);
    }
}

bool WorldMapContinentController::StartResetSequence(double reward) {
    ContinentComponent* continent = _continentComponent.Get();
    if (_resetRunning) {
        platform::Log::Warningf(TAG, "{}: a reset is running; second request ignored",
                                _parts.continentId);
        return false;
    }
    if (continent == nullptr) {
        platform::Log::Warningf(TAG, "{}: not owned; reset ignored", _parts.continentId);
        return false;
    }
    // Recording the indices now fixes which effects play and how long the sequence lasts. With
    // passages 0, 2 and 3 bought, the effects come at 0.2, 0.3 and 0.4 s and the commit at 0.5 s.
    _resetPassages.clear();
    const auto& passages = *continent->Record().Passages;
    for (std::size_t i = 0; i < passages.size(); ++i)
        if (passages[i] != nullptr && passages[i]->IsBought) _resetPassages.push_back(i);
    _resetRunning = true;
    _resetReward = reward;
    _resetElapsed = 0.0f;
    _effectsPlayed = 0;
    _infoPanelIn = -1.0f;
    return true;
}

void WorldMapContinentController::Update() {
    if (_resetRunning) {
        _resetElapsed += platform::Time::deltaTime();
        const std::size_t count = _resetPassages.size();
        // Effect k plays at 0.2 s + 0.1 s × k; the commit 0.1 s after the last one.
        while (static_cast<std::size_t>(_effectsPlayed) < count &&
               _resetElapsed >= RESET_START_DELAY + RESET_STEP_DELAY * _effectsPlayed) {
            // The surrounding loop lets one long frame play several overdue effects, so none is
            // skipped before the commit.
            PlayResetEffect(_resetPassages[_effectsPlayed]);
            ++_effectsPlayed;
        }
        // With no bought passage the count is zero and the commit comes after the start delay
        // alone, at 0.2 s.
        if (_resetElapsed >= RESET_START_DELAY + RESET_STEP_DELAY * count) {
            CommitReset(true);
            // Set whether or not the reset was accepted; the countdown begins on the next frame
            // because this branch returns.
            _infoPanelIn = INFO_PANEL_DELAY;
        }
        return;
    }
    if (_infoPanelIn >= 0.0f) {
        _infoPanelIn -= platform::Time::deltaTime();
        // Passing below zero both opens the panel and ends the countdown, so it opens once.
        if (_infoPanelIn < 0.0f) OpenInfoPanel();
    }
}

void WorldMapContinentController::PlayResetEffect(std::size_t passageIndex) {
    // A passage without a marker plays nothing but still takes its 0.1 s step.
    if (passageIndex >= _parts.continentsTransforms.size()) return;
    platform::GameObject* marker = _parts.continentsTransforms[passageIndex];
    if (marker == nullptr) return;
    if (auto* animator = marker->GetComponent<UiAnimator>()) animator->SetTrigger("Destroy");
}

void WorldMapContinentController::CommitReset(bool refresh) {
    // Lowered before anything else, so a disable or destroy set off by the reset itself cannot
    // commit again.
    _resetRunning = false;
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    ContinentComponent* continent = _continentComponent.Get();
    if (controller == nullptr || continent == nullptr) {
        platform::Log::Errorf(TAG, "{}: continent gone before the reset committed; {} unpaid",
                              _parts.continentId, _resetReward);
        return;
    }
    if (!Purchases::Reset(*controller, *continent, _resetReward)) {
        // Nothing changed; the card shows the continent as it still is.
        platform::Log::Warningf(TAG, "{}: reset refused, {} doubloons not paid", _parts.continentId,
                                _resetReward);
        CheckState();
        return;
    }
    platform::Log::Infof(TAG, "{} reset for {} doubloons", _parts.continentId, _resetReward);
    if (refresh) CheckState();
}
