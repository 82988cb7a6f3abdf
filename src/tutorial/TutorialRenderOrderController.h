// Keeps one tutorial hand on screen at a time. The highlight of the tutorial shown last wins,
// since it is what the player was just asked to do; a highlight that yields (the recurring
// level-up hand) is drawn only while no other is registered. When the winner goes, the next
// latest one comes back.
#pragma once

#include "platform/component.h"
#include "tutorial/IRendererTutorial.h"

#include <vector>

namespace Quavelo {

class TutorialRenderOrderController : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    // The one drawn now, or null.
    IRendererTutorial* Current() const { return _current; }

private:
    void OnRenderTutorial(IRendererTutorial* const& renderer, const bool& registered);
    void Apply();

    // In registration order.
    std::vector<IRendererTutorial*> _rendererController;
    IRendererTutorial* _current = nullptr;
    bool _listening = false;
};

} // namespace Quavelo
