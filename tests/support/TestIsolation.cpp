// Restores the process-wide state a case may change; see TestIsolation.h.
#include "support/TestIsolation.h"

#include "platform/app.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/palette.h"
#include "platform/sprite_pass.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui_draw_list.h"

namespace quavelo_test {

StateReset::StateReset() : _contentRoot(platform::Assets::ContentRoot()) {}

void StateReset::OnTestStart(const testing::TestInfo&) {
    // Cases assert that they themselves logged no error.
    platform::Log::ResetErrorCount();
}

void StateReset::OnTestEnd(const testing::TestInfo&) {
    // Once-per-run warnings, the simulated phone and what the stand-ins recorded.
    platform::ResetWorldSpriteWarnings();
    platform::Device::SetOsApiLevel(platform::Device::DEFAULT_OS_API_LEVEL);
    platform::Haptics::Reset();
    platform::Application::ClearOpenedURLs();
    // A renderer registers its sprite page and a HUD its lists and atlas; all die with the case.
    platform::UiDrawLists::Reset();
    platform::ui::SpriteAtlas::Reset();
    if (platform::Assets::ContentRoot() != _contentRoot)
        platform::Assets::SetContentRoot(_contentRoot);
    platform::Palette::Reload();
}

} // namespace quavelo_test
