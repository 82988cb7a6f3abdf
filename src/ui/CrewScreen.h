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
class GUICrewInfoItem;
class PassageComponent;

class CrewScreen : public Modules::UI::GUIScreen, public Modules::UI::IDataConsumer {
public:
    struct Parts {
        std::vector<GUICrewInfoItem*> gUICrewInfoItems;
        platform::ui::Button* closeButton = nullptr;
    };

    explicit CrewScreen(Parts parts);

    // The provider carries the passage (PassageComponent*) whose crew is shown.
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void SetPassage(PassageComponent* passage);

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
