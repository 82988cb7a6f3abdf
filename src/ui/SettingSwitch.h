// The ON/OFF switches of the settings popup. Each reads ON while its preference is 1 and flips it
// between 0 and 1 on a click (SoundButton: SoundSetting; VibroButton: VibrationSetting).
// VibroButtonSettings is the two-state vibration switch shown only once the default touch
// layers are on.
#pragma once

#include "platform/handle.h"
#include "ui/ClickListener.h"

#include <cstdint>

namespace Modules::Saves {
class PrefsInt;
}
namespace platform::ui {
class Text;
}

class SettingSwitch : public Modules::UI::ClickListener {
public:
    explicit SettingSwitch(platform::ui::Text* label) : _on(label) {}
    void Start() override { Refresh(); }

protected:
    virtual Modules::Saves::PrefsInt& Setting() const = 0;
    void OnClick() override;
    void Refresh();

private:
    platform::ui::Text* _on;
};

class SoundButton : public SettingSwitch {
public:
    using SettingSwitch::SettingSwitch;

protected:
    Modules::Saves::PrefsInt& Setting() const override;
};

namespace DefaultTemplate {
class VibroButton : public SettingSwitch {
public:
    using SettingSwitch::SettingSwitch;

protected:
    Modules::Saves::PrefsInt& Setting() const override;
};
} // namespace DefaultTemplate

class VibroButtonSettings : public Modules::UI::ClickListener {
public:
    VibroButtonSettings(platform::GameObject* onObject, platform::GameObject* offObject)
        : _onObject(onObject), _offObject(offObject) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnClick() override;

private:
    void ShowState(const std::int32_t& vibration);
    void OnTouchLayersChanged(const std::int32_t& value);

    platform::Ref<platform::GameObject> _onObject;
    platform::Ref<platform::GameObject> _offObject;
};
