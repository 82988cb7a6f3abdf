// Vehicle upgrade face: stage progress and sprites.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgradeTransport.h"

#include "passages/IUpgradebleController.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <array>
#include <cstdio>

// Turns a vehicle's level into progress within its stage, and swaps the sprites as affordability
// changes. The base face calls InitializeVariant only while it is shown, and OnAvailabilityChanged
// on every availability update.
std::pair<int, int>
GUIUpgradebleItemButtonUpgradeTransport::Progress(const IUpgradebleController& controller) {
    const int level = controller.CurrentLevel();
    const UpgradebleInfo* current = controller.CurrentUpgradeInfo();
    const UpgradebleInfo* next = controller.NextUpgradeInfo();
    const int s = current != nullptr ? current->Level : 0;
    // Past the last stage the stage lookup answers the last stage again; the cap stands in.
    const int n = next != nullptr && next->Level > level ? next->Level : controller.MaxLevel();
    // Levels start at 1, so before the first stage one more is taken off both numbers. With no
    // stage yet and the next at 10, level 1 gives 0/8 and level 9 gives 8/8. With stages at 10 and
    // 25, level 10 gives 0/14.
    const int z = s == 0 ? 1 : 0;
    return {level - s - z, n - s - 1 - z};
}

void GUIUpgradebleItemButtonUpgradeTransport::InitializeVariant(IUpgradebleController& controller) {
    if (_labelUpgradeProgress == nullptr) return;
    const auto [done, of] = Progress(controller);
    std::array<char, 32> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%d/%d", done, of);
    // Two ints and the slash need at most 23 characters, so the text is never cut.
    if (n > 0)
        _labelUpgradeProgress->SetText(
            std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

void GUIUpgradebleItemButtonUpgradeTransport::OnAvailabilityChanged(bool enabled) {
    const std::string& button = enabled ? _activeButtonSprite : _inactiveButtonSprite;
    if (_buttonImage != nullptr && _buttonImage->sprite != button) _buttonImage->sprite = button;
    const std::string& shadow = enabled ? _activeShadowSprite : _inactiveShadowSprite;
    if (_shadowImage != nullptr && _shadowImage->sprite != shadow) _shadowImage->sprite = shadow;
}
