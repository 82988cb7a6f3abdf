// The click event's taps, pay, labels and life time.
#include "events/objects/PassageEventObjectClick.h"

#include "core/PoolManager.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "events/GameEvent.h"
#include "events/PassageEventHelpers.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/TransportMoneyLabel.h"
#include "ui/TouchDetecter3D.h"

#include <algorithm>
#include <limits>

namespace {
// Runs one click event from its set-up to its removal. Initialize copies the event's numbers and
// raises the show; taps and life time count only after the show callback has set _isAppeared. An
// accepted tap pays the current continent, if there is one, asks for a label and counts towards
// the target. The last tap or a spent life time leads to Kill, which raises the hide and leaves
// Finish to the hide's callback.
constexpr const char* TAG = "events";
}

// A reward of 100 over 8 taps gives 12.5 a tap; 5 over 10 gives 0.5, which is raised to 1. A
// target of zero or less also ends at 1, and an infinite quotient is cut to the largest float.
double PassageEventObjectClick::CurrencyPerClickFor(double reward, int targetClickCount) {
    const float perClick =
        targetClickCount > 0 ? static_cast<float>(reward / targetClickCount) : 0.0f;
    // NaN compares false both ways: it takes the floor.
    const float clamped =
        perClick >= 1.0f ? std::min(perClick, std::numeric_limits<float>::max()) : 1.0f;
    return static_cast<double>(clamped);
}

void PassageEventObjectClick::Initialize(GameEvent& gameEvent) {
    auto* click = dynamic_cast<GameEventClick*>(&gameEvent);
    if (click == nullptr) {
        platform::Log::Error(TAG, "click object given another kind of event; hidden");
        Kill();
        return;
    }
    if (platform::Transform* parent = transform().parent())
        if (auto* helper = parent->gameObject().GetComponent<PassageEventHelperClickEvent>())
            transform().SetPosition(helper->AppearPosition());
    _targetClickCount = click->TargetClickCount;
    _lifeTime = click->LifeTime;
    _reward = click->SoftCurrencyReward;
    _currencyPerClick = CurrencyPerClickFor(_reward, _targetClickCount);
    // Labels rise for under a second: a few are alive at once, however many taps there are.
    _moneyRecievedObjects.reserve(static_cast<std::size_t>(std::clamp(_targetClickCount, 1, 16)));
    // The show may finish after the object is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    platform::Ref<PassageEventObjectClick> self(this);
    RaiseShow([self] {
        if (PassageEventObjectClick* object = self.Get()) object->_isAppeared = true;
    });
}

void PassageEventObjectClick::OnEnable() {
    if (_listening || _touchDetecter3D == nullptr) return;
    _listening = true;
    _touchDetecter3D->OnClick.Add(this, "click",
                                  [this](const platform::ui::PointerEventData&) { Tap(); });
}

void PassageEventObjectClick::OnDisable() {
    if (_listening && _touchDetecter3D != nullptr && _touchDetecter3D->IsAlive())
        _touchDetecter3D->OnClick.Remove(this, "click");
    _listening = false;
    // Labels still rising go back to their pool with the object.
    while (!_moneyRecievedObjects.empty()) OnLabelReleased(_moneyRecievedObjects.back());
}

void PassageEventObjectClick::Update() {
    if (!_isAppeared) return;
    // Tested before the subtraction, so the frame that uses up the time leaves the object tappable
    // and the hide starts on the next update.
    if (_lifeTime <= 0.0f) {
        Kill();
        return;
    }
    _lifeTime -= platform::Time::deltaTime();
}

void PassageEventObjectClick::Tap() {
    if (!_isAppeared) return;
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent != nullptr) {
        auto& data = continent->ContinentDataController();
        data.SetMoney(data.Money() + _currencyPerClick);
        data.AddExp(_currencyPerClick);
    }
    ShowLabel(_currencyPerClick);
    // Listeners run before the count goes up: during the third tap TotalClickCount still reads 2.
    OnTapped.Raise();
    ++_totalClickCount;
    if (_totalClickCount >= _targetClickCount) Kill();
}

void PassageEventObjectClick::Kill() {
    // Stops further taps and the life time at once, while the hide may still be playing.
    _isAppeared = false;
    if (!IsHidden())
        platform::Log::Infof(TAG, "{} paid {} of {} taps at {}", OBJECT_NAME, _totalClickCount,
                             _targetClickCount, _currencyPerClick);
    platform::Ref<PassageEventObjectClick> self(this);
    RaiseHide([self] {
        if (PassageEventObjectClick* object = self.Get()) object->Finish();
    });
}

void PassageEventObjectClick::ShowLabel(double amount) {
    if (_moneyRecievedObjectPrefab == nullptr) return;
    PoolManager* pools = PoolManager::Instance();
    auto* label = pools->GetObject<TransportMoneyLabel>(*_moneyRecievedObjectPrefab);
    if (label == nullptr) return;
    label->transform().SetPosition(transform().position() + _moneyLabelOffset);
    // Listed before Release is called, because OnLabelReleased ignores a label it cannot find and
    // would not return it to the pool.
    _moneyRecievedObjects.push_back(label);
    label->Initialize(0.0, false);
    label->AddMoney(amount);
    platform::Ref<PassageEventObjectClick> self(this);
    label->Release([self](TransportMoneyLabel* l) {
        if (PassageEventObjectClick* object = self.Get()) object->OnLabelReleased(l);
    });
}

// Takes the label off the list first, so a second call for it does nothing and the loop in
// OnDisable comes to an end. A label that is not alive or has no origin prefab is dropped without
// going to a pool.
void PassageEventObjectClick::OnLabelReleased(TransportMoneyLabel* label) {
    auto it = std::find(_moneyRecievedObjects.begin(), _moneyRecievedObjects.end(), label);
    if (it == _moneyRecievedObjects.end()) return;
    _moneyRecievedObjects.erase(it);
    if (label->IsAlive() && label->OriginPrefab() != nullptr)
        PoolManager::Instance()->ReturnToPool(label);
}
