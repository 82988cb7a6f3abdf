// Prefab factories of the reward boxes and the crew screen: each reads its fields (object
// references are node paths inside the prefab) and adds its component.
#include "ui/BoxesAndCrewComponentTypes.h"

#include "platform/ui/button.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"
#include "ui/HardBoxScreen.h"
#include "ui/SoftBoxScreen.h"
#include "ui/ToolBoxScreen.h"

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::Button;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::Text;
} // namespace

void RegisterBoxesAndCrewComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;

    PrefabComponents::Register(
        "SoftBoxScreen", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            SoftBoxScreen::Parts p;
            p.rewardLabel = ctx.Component<Text>(f, "_rewardLabel");
            p.rewardLabelX5 = ctx.Component<Text>(f, "_rewardLabelX5");
            p.multiplierCoeffLabel = ctx.Component<Text>(f, "_multiplierCoeffLabel");
            p.claimButton = ctx.Component<Button>(f, "_claimButton");
            p.claimX5Button = ctx.Component<Button>(f, "_claimX5Button");
            f.Optional("_videoMultiplier", p.videoMultiplier);
            f.Optional("_baseMultiplier", p.baseMultiplier);
            int id = Modules::UI::ToInt(Modules::UI::PanelIds::SoftBox);
            f.Optional("_panelId", id);
            n.AddComponent<SoftBoxScreen>(p, id);
        });
    PrefabComponents::Register("HardBoxScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   HardBoxScreen::Parts p;
                                   p.rewardLabel = ctx.Component<Text>(f, "_rewardLabel");
                                   p.rewardLabelX5 = ctx.Component<Text>(f, "_rewardLabelX5");
                                   p.claimButton = ctx.Component<Button>(f, "_claimButton");
                                   p.claimX5Button = ctx.Component<Button>(f, "_claimX5Button");
                                   n.AddComponent<HardBoxScreen>(p);
                               });
    PrefabComponents::Register("ToolBoxScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   ToolBoxScreen::Parts p;
                                   p.claimButton = ctx.Component<Button>(f, "_claimButton");
                                   p.closeButton = ctx.Component<Button>(f, "_closeButton");
                                   n.AddComponent<ToolBoxScreen>(p);
                               });
}

} // namespace Quavelo
