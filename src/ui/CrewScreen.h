// The crew screen of a passage: one item per crew slot, bound to the passage's crew members in
// order. A layout with more slots than the passage has members hides the spare ones, and one with
// fewer shows what fits; either mismatch is logged. Hiring keeps the screen open.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"
#include "ui/IDataConsumer.h"

#include <vector>

namespace platform::ui {
class Button;
}
class CrewMemberDataController;
class GUICrewInfoItem;
class PassageComponent;

class CrewScreen : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    struct Parts {
        std::vector<GUICrewInfoItem*> gUICrewInfoItems;
        platform::ui::Button* closeButton = nullptr;
    };

    explicit CrewScreen(Parts parts);

    // The provider carries what the crew house sends (its passage and crew list) or just a
    // PassageComponent*, whose whole crew is then shown.
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void SetPassage(PassageComponent* passage);
    // `crew` belongs to `passage`; items keep showing it only while the passage runtime lives.
    void SetCrew(PassageComponent* passage, const std::vector<CrewMemberDataController*>& crew);

    void OnCloseClicked();
    PassageComponent* Passage() const { return _passage.Get(); }
    const std::vector<GUICrewInfoItem*>& Items() const { return _parts.gUICrewInfoItems; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Parts _parts;
    platform::Ref<PassageComponent> _passage;
    bool _listening = false;
};
