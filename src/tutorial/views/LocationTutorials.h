// The second passage's tutorials: swipe to it once the continent is ready for it, then buy it.
#pragma once

#include "platform/handle.h"
#include "tutorial/views/HintTutorial.h"

#include <string>

namespace platform::ui {
struct PointerEventData;
}
class ActivePassageComponent;

namespace Quavelo {

// Ready when the continent has reached `_targetLevel`, holds the next passage's price and has
// not bought it: then, after the delay, the swipe popup shows. A leftward drag of more than
// 30 px from the press while ready, or the next-passage button, completes; a bought passage
// completes it at once.
class SwipeTutorial : public HintTutorial {
public:
    static constexpr float SWIPE_PIXELS = 30.0f;

    SwipeTutorial(int panel, int targetLevel, std::string passageId, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

    bool IsReady() const;
    void OnScreenDragged(const platform::ui::PointerEventData& data);

private:
    void OnMoneyChanged(const double& money);
    void OnNextPassage();
    void Evaluate();
    void Complete();
    platform::Routine ShowLater();

    int _panel;
    int _targetLevel;
    std::string _passageId;
    bool _showTutorial = false;
    bool _listening = false;
    platform::RoutineHandle _handle;
};

// On the swipe popup: goes on the hide event or on a leftward drag of more than 30 px.
class SwipeTutorialPanel : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnScreenDragged(const platform::ui::PointerEventData& data);

private:
    void Close();
    bool _listening = false;
};

// A hand on the second passage's buy button; buying it (by the button or otherwise)
// completes, and a passage bought before the start completes it at once. Started away from
// the passage (after a restart), it takes the camera there once.
class BuyLocation2Tutorial : public HintTutorial {
public:
    BuyLocation2Tutorial(std::string passageId, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    platform::Routine BringBack();
    void OnPassageBought(ActivePassageComponent* const& passage);

    std::string _passageId;
    bool _listening = false;
    bool _broughtBack = false;
    platform::RoutineHandle _bringBack;
};

} // namespace Quavelo
