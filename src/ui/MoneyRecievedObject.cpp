// Floating money labels: text, triggers, the rise and the trip back to the pool.
#include "ui/MoneyRecievedObject.h"

#include "core/DoubleConverter.h"
#include "core/PoolManager.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/world_label.h"

#include <algorithm>
#include <array>

// Drives a floating money label through one use: Initialize resets it, Add accumulates payments,
// and Release starts the rise and sets a deadline. Update then moves and fades the label each
// frame until the deadline passes, when FinishRelease runs the caller's callback and hands the
// object to the pool. OnReturnToPool clears the motion and the fade for the next use.
MoneyRecievedObject::MoneyRecievedObject(platform::WorldLabel* label,
                                         platform::Transform* rotatingChild, MoneyRiseClip clip)
    : _moneyCountLabel(label), _rotatingChild(rotatingChild), _animationClip(clip) {
    _lastTrigger.reserve(16);
}

void MoneyRecievedObject::Awake() {
    if (_moneyCountLabel != nullptr) _defaultColor = _moneyCountLabel->color;
}

void MoneyRecievedObject::Fire(const std::string& trigger) {
    _lastTrigger.assign(trigger);
    // Only the start trigger sets the label moving; the add trigger is merely recorded.
    if (trigger == _startTrigger) {
        _rising = true;
        _riseTime = 0.0f;
    }
}

void MoneyRecievedObject::Initialize(double money, bool) {
    // The opening amount is displayed but not counted in the sum: after Initialize(50), Add(30)
    // shows 30.
    _currentMoney = 0.0;
    UpdateLabel(money);
    // Rebinding the animator: back to its default state.
    _rising = false;
    _riseTime = 0.0f;
    _lastTrigger.clear();
    if (_rotatingChild != nullptr) _rotatingChild->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void MoneyRecievedObject::Add(double money) {
    Fire(_addTrigger);
    _currentMoney += money;
    UpdateLabel(_currentMoney);
}

void MoneyRecievedObject::UpdateLabel(double money) {
    if (_moneyCountLabel == nullptr) return;
    // One character more than the formatter is allowed to use, so the '$' appended below fits even
    // after the longest number.
    std::array<char, DoubleConverter::MAX_TEXT + 1> buffer{};
    std::size_t n =
        DoubleConverter::FormatDoubleTo(buffer.data(), buffer.size() - 1, money, 100.0, false);
    buffer[n++] = '$';
    _moneyCountLabel->SetText(std::string_view(buffer.data(), n));
}

void MoneyRecievedCritObject::UpdateLabel(double money) {
    // The amount text is written first and then replaced; the running sum itself is kept by Add.
    MoneyRecievedObject::UpdateLabel(money);
    if (Label() != nullptr) Label()->SetText("CRIT!");
}

void MoneyRecievedObject::Release(std::function<void(MoneyRecievedObject*)> onReleased) {
    Fire(_startTrigger);
    _onReleased = std::move(onReleased);
    _releasePending = true;
    // With the default clip the delay is 0.9 / 0.9 = 1 second, and the critical variant waits 0.8.
    // Calling Release again before the deadline restarts the wait and replaces the callback.
    _releaseAt = platform::Time::timeAsDouble() + ReleaseDelay();
    _releaseFrame = platform::Time::frameCount();
}

void MoneyRecievedObject::FinishRelease() {
    _releasePending = false;
    // The callback is moved out and the pending flag cleared before the call, so the object is no
    // longer waiting while outside code runs. It is called before the pool gets the label back.
    std::function<void(MoneyRecievedObject*)> onReleased = std::move(_onReleased);
    _onReleased = nullptr;
    if (onReleased) onReleased(this);
    PoolManager::Instance()->ReturnToPool(this);
}

void MoneyRecievedObject::Update() {
    // Never in the frame of the release itself, as a routine waiting would not be either.
    if (_releasePending && platform::Time::frameCount() > _releaseFrame &&
        platform::Time::timeAsDouble() >= _releaseAt) {
        FinishRelease();
        // The label has been handed back by now, so it must not be moved or faded any more.
        return;
    }
    if (!_rising || _rotatingChild == nullptr) return;
    _riseTime += platform::Time::deltaTime() * CLIP_SPEED;
    // The lower bound on the length prevents a division by zero. With the default clip, 0.5
    // seconds give 0.45 / 0.9 = 0.5: the label is 0.75 up and its alpha is 1 - 0.25 = 0.75.
    float k = std::clamp(_riseTime / std::max(_animationClip.length, 1e-3f), 0.0f, 1.0f);
    _rotatingChild->SetLocalPosition({0.0f, _animationClip.height * k, 0.0f});
    if (_moneyCountLabel != nullptr) {
        platform::Color c = _moneyCountLabel->color;
        c.a = 1.0f - k * k;
        _moneyCountLabel->color = c;
    }
}

void MoneyRecievedObject::OnReturnToPool() {
    _rising = false;
    _releasePending = false;
    // Drops a callback that has not run, along with whatever it captured.
    _onReleased = nullptr;
    if (_rotatingChild != nullptr) _rotatingChild->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (_moneyCountLabel != nullptr) {
        platform::Color c = _moneyCountLabel->color;
        // The rise leaves the label faded, so alpha goes back to opaque while the other colour
        // channels are kept.
        c.a = 1.0f;
        _moneyCountLabel->color = c;
    }
}
