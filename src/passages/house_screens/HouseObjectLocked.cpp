// Locked house sign.
#include "passages/house_screens/HouseObjectLocked.h"

#include "passages/PassageHouseDataController.h"
#include "platform/world_label.h"

#include <fmt/format.h>

#include <array>

// The label text is written once, at binding, while visibility is worked out again at binding, on
// a continent level change and on purchase.
void HouseObjectLocked::Initialize(PassageHouseDataController& data) {
    HouseObjectBase::Initialize(data);
    if (_label != nullptr) {
        std::array<char, 32> text{};
        // Writes no terminator, so the view's length comes from end.out.
        const auto end =
            fmt::format_to_n(text.data(), text.size(), "Level {0}", data.LevelToUnlock());
        _label->SetText(std::string_view(text.data(), end.out - text.data()));
    }
    Refresh(ContinentLevel());
}

void HouseObjectLocked::OnContinentLevelChanged(int level) {
    Refresh(level);
}

void HouseObjectLocked::Refresh(int continentLevel) {
    if (_passageHouseData == nullptr) return;
    // With an unlock level of 5 the sign shows at 4 and goes at 5.
    SetVisible(!IsBought() && continentLevel < _passageHouseData->LevelToUnlock());
}
