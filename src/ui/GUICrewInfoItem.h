// One crew member on the crew screen: portrait, name, what the role does and its current value,
// above the member's upgrade buttons. It bounces on every level the member takes, and listens to
// one member at a time.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
class CrewMemberDataController;
class PassageComponent;
class UiAnimator;

class GUICrewInfoItem : public GUIUpgradebleItem {
public:
    static constexpr platform::Vector3 VALUE_OFFSET_VECTOR{10.0f, 5.0f, 0.0f};

    struct Parts {
        UiAnimator* bounceAnimator = nullptr;
        platform::ui::Image* imageIcon = nullptr;
        platform::ui::Image* backgroundImage = nullptr;
        platform::ui::Text* labelCrewName = nullptr;
        platform::ui::Text* labelDescriptionValue = nullptr;
        platform::ui::Text* labelDescription = nullptr;
    };

    explicit GUICrewInfoItem(Parts parts) : _parts(parts) {}

    // The member shown, or null when unbound or its passage runtime is gone.
    CrewMemberDataController* CrewMember() const;

    // Where the value label's centre goes so that it follows the description's last character:
    // both labels hang on the same anchor point of one parent, in that parent's units.
    static platform::Vector2 ValuePosition(const platform::ui::Text& description,
                                           const platform::ui::Text& value);

    void OnDestroy() override;

protected:
    void InitializeInternal() override;
    void UpdateDataInternal() override;

private:
    void Unsubscribe();
    void OnCrewUpgraded();

    Parts _parts;
    CrewMemberDataController* _crewMemberDataController = nullptr;
    // The runtime that owns the member; once it is gone the member's event went with it.
    platform::Ref<PassageComponent> _crewOwner;
    bool _hasCrewOwner = false;
};
