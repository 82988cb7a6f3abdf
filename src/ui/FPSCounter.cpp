// Frames-per-second sampling and its switches.
#include "ui/FPSCounter.h"

#include "core/Saves.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

using Modules::Saves::Saves;

// At least one slot is always allocated, because Update takes the index modulo the buffer size and
// zero would be invalid.
FPSCounter::FPSCounter(platform::ui::Text* label, int sampleCount)
    : _label(label), _samples(static_cast<std::size_t>(std::max(1, sampleCount)), 0.0f) {
    if (_label != nullptr) {
        _label->fontSize = FONT_SIZE;
        _label->color = {1.0f, 1.0f, 1.0f, 1.0f};
        _label->alignment = platform::ui::Text::Alignment::Right;
    }
}

// Averages only the slots written so far, so the initial zeros don't pull the figure down. Frames
// of 0.02 s and 0.04 s give 50 and 25, shown as an average of 37.5. Before the first sample the
// result is 0.
float FPSCounter::Average() const {
    if (_filled == 0) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < _filled; ++i) sum += _samples[i];
    return sum / static_cast<float>(_filled);
}

void FPSCounter::Update() {
    float dt = platform::Time::unscaledDeltaTime();
    // A frame without elapsed time is skipped, as it would divide by zero.
    if (dt <= 0.0f) return;
    _samples[_next] = 1.0f / dt;
    // Once the buffer is full, the index wraps and the newest sample replaces the oldest.
    _next = (_next + 1) % _samples.size();
    _filled = std::min(_filled + 1, _samples.size());
    if (_label == nullptr) return;
    std::array<char, 16> text{};
    auto out = fmt::format_to_n(text.data(), text.size(), "{:.0f}", Average());
    // format_to_n reports the untruncated length, so it is capped at the buffer size.
    _label->SetText(std::string_view(text.data(), std::min(out.size, text.size())));
}

void FPSCounterController::OnEnable() {
    auto& pref = Saves::ShowFPS();
    pref.OnChanged.Remove(this, &FPSCounterController::OnShowFPSChanged);
    pref.OnChanged.Add(this, &FPSCounterController::OnShowFPSChanged);
    // The event reports only later changes, so the current value is applied by hand.
    OnShowFPSChanged(pref.Value());
}

void FPSCounterController::OnDisable() {
    // Checked first because the saves may already be gone when this component is disabled.
    if (Saves::IsCreated())
        Saves::ShowFPS().OnChanged.Remove(this, &FPSCounterController::OnShowFPSChanged);
}

void FPSCounterController::OnShowFPSChanged(const std::int32_t& value) {
    if (auto* o = _counterObject.Get()) o->SetActive(value > 0);
}

platform::Event<bool> ShowFPSButton::OnShowFPS;

void ShowFPSButton::Refresh() {
    if (_label == nullptr) return;
    _label->SetText(Saves::ShowFPS().Value() > 0 ? "Show FPS:On" : "Show FPS:Off");
}

void ShowFPSButton::OnClick() {
    auto& pref = Saves::ShowFPS();
    // Any value of zero or less counts as off and switches to 1; a positive one switches to 0.
    bool on = pref.Value() <= 0;
    pref.SetValue(on ? 1 : 0);
    Refresh();
    OnShowFPS.Raise(on);
}
