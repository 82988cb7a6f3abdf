// The frames-per-second display: FPSCounter averages 1/frame time over its last samples and
// writes it into a white label near the top-right corner; FPSCounterController shows the counter
// while ShowFPS is on; ShowFPSButton toggles ShowFPS.
#pragma once

#include "platform/event.h"
#include "platform/handle.h"
#include "ui/ClickListener.h"

#include <cstdint>
#include <vector>

namespace platform::ui {
class Text;
}

class FPSCounter : public platform::Component {
public:
    static constexpr float FONT_SIZE = 50.0f;

    FPSCounter(platform::ui::Text* label, int sampleCount);

    float Average() const;
    void Update() override;

private:
    platform::ui::Text* _label;
    std::vector<float> _samples;
    std::size_t _next = 0;
    std::size_t _filled = 0;
};

class FPSCounterController : public platform::Component {
public:
    explicit FPSCounterController(platform::GameObject* counter) : _counterObject(counter) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowFPSChanged(const std::int32_t& value);

    platform::Ref<platform::GameObject> _counterObject;
};

class ShowFPSButton : public Modules::UI::ClickListener {
public:
    explicit ShowFPSButton(platform::ui::Text* label) : _label(label) {}

    static platform::Event<bool> OnShowFPS;

    void Start() override { Refresh(); }

protected:
    void OnClick() override;

private:
    void Refresh();
    platform::ui::Text* _label;
};
