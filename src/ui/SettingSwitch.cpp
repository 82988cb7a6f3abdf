// Settings switches.
#include "ui/SettingSwitch.h"

#include "core/Saves.h"
#include "platform/object.h"
#include "platform/ui/text.h"

using Modules::Saves::Saves;

// Binds the settings switches to saved integer preferences. SettingSwitch flips the preference its
// subclass returns from Setting and rewrites its own label, while VibroButtonSettings listens to
// preference changes to swap its two objects and to show or hide itself.
void SettingSwitch::Refresh() {
    if (_on != nullptr) _on->SetText(Setting().Value() == 1 ? "ON" : "OFF");
}

void SettingSwitch::OnClick() {
    auto& s = Setting();
    s.SetValue(s.Value() == 0 ? 1 : 0);
    Refresh();
}

Modules::Saves::PrefsInt& SoundButton::Setting() const {
    return Saves::SoundSetting();
}

Modules::Saves::PrefsInt& DefaultTemplate::VibroButton::Setting() const {
    return Saves::VibrationSetting();
}

void VibroButtonSettings::Awake() {
    auto& layers = Saves::IsDefaultTouchLayers();
    // Subscribed from Awake to OnDestroy, not per enable: the handler deactivates this very
    // object, which must still hear the change that brings it back.
    layers.OnChanged.Add(this, &VibroButtonSettings::OnTouchLayersChanged);
    OnTouchLayersChanged(layers.Value());
}

void VibroButtonSettings::OnDestroy() {
    // Saves may already be gone at teardown, so it is checked before use.
    if (Saves::IsCreated())
        Saves::IsDefaultTouchLayers().OnChanged.Remove(this,
                                                       &VibroButtonSettings::OnTouchLayersChanged);
}

void VibroButtonSettings::OnTouchLayersChanged(const std::int32_t& value) {
    gameObject().SetActive(value > 0);
}

void VibroButtonSettings::OnEnable() {
    ClickListener::OnEnable();
    auto& v = Saves::VibrationSetting();
    v.OnChanged.Remove(this, &VibroButtonSettings::ShowState);
    v.OnChanged.Add(this, &VibroButtonSettings::ShowState);
    // Changes made while disabled were missed, so the current state is shown at once.
    ShowState(v.Value());
}

void VibroButtonSettings::OnDisable() {
    ClickListener::OnDisable();
    if (Saves::IsCreated())
        Saves::VibrationSetting().OnChanged.Remove(this, &VibroButtonSettings::ShowState);
}

void VibroButtonSettings::ShowState(const std::int32_t& vibration) {
    if (auto* on = _onObject.Get()) on->SetActive(vibration > 0);
    if (auto* off = _offObject.Get()) off->SetActive(vibration <= 0);
}

void VibroButtonSettings::OnClick() {
    auto& v = Saves::VibrationSetting();
    // Wraps past 1: 0 becomes 1, and 1 becomes 2 and so 0. ShowState follows through OnChanged.
    std::int32_t next = v.Value() + 1;
    v.SetValue(next > 1 ? 0 : next);
}
