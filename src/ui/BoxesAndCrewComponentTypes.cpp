// Prefab factories of the reward boxes, the crew screen with its items and the crew variants of
// the item buttons: each reads its fields (object references are node paths inside the prefab)
// and adds its component.
#include "ui/BoxesAndCrewComponentTypes.h"
#include "services/views/ServicesComponentTypes.h"

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolveCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgradeCrew.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"
#include "ui/CrewScreen.h"
#include "ui/GUICrewIcon.h"
#include "ui/GUICrewInfoItem.h"
#include "ui/HardBoxScreen.h"
#include "ui/SoftBoxScreen.h"
#include "ui/ToolBoxScreen.h"
#include "ui/UiAnimator.h"

#include <string>
#include <vector>

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::Text;

// The crew variants only; the shared faces (locked, max) come with the other item buttons.
void RegisterCrewButtons() {
    // Registers, under component names, the functions that build the reward box and crew
    // components from prefab content. RegisterBoxesAndCrewComponentTypes is the way in: it
    // registers the three box screens itself and leaves the rest to RegisterCrewButtons and
    // RegisterCrewScreen. Each factory gets the node, a reader for the component's fields and a
    // context that turns field values into nodes or components. The quoted names are the keys to
    // the content, so renaming a class or member in C++ must leave them alone unless the prefabs
    // change too.
    PrefabComponents::Register("GUIUpgradebleItemButtonBuyCrew",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // The button variants are added first and filled in afterwards,
                                   // so their constructors cannot use these fields. The screens
                                   // and crew items below go the other way and get their parts
                                   // through the constructor.
                                   auto* b = n.AddComponent<GUIUpgradebleItemButtonBuyCrew>();
                                   // Components reads a list and Component a single reference, so
                                   // the price can be shown by several labels at once.
                                   b->_labelsBuyPrice = ctx.Components<Text>(f, "_labelsBuyPrice");
                                   b->_buyButton = ctx.Component<Button>(f, "_buyButton");
                                   b->_bounceAnimator =
                                       ctx.Component<UiAnimator>(f, "_bounceAnimator");
                                   b->_profitLabels = ctx.Components<Text>(f, "_profitLabels");
                                   // Node gives the object itself rather than a component on it,
                                   // as the two roots are whole branches of the prefab.
                                   b->_activeRoot = ctx.Node(f, "_activeRoot");
                                   b->_inactiveRoot = ctx.Node(f, "_inactiveRoot");
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonUpgradeCrew",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   auto* b = n.AddComponent<GUIUpgradebleItemButtonUpgradeCrew>();
                                   b->_labelsUpgradePrice =
                                       ctx.Components<Text>(f, "_labelsUpgradePrice");
                                   b->_upgradeButton = ctx.Component<Button>(f, "_upgradeButton");
                                   b->_bounceAnimator =
                                       ctx.Component<UiAnimator>(f, "_bounceAnimator");
                                   // Optional takes the variable to fill, so a prefab without the
                                   // field leaves the value the class gave it. A new switch of
                                   // this kind therefore needs a sensible initial value in the
                                   // class.
                                   f.Optional("_disableIfEvolve", b->_disableIfEvolve);
                                   f.Optional("_disableIfNotEvolve", b->_disableIfNotEvolve);
                                   f.Optional("_closeWindowIfEvolve", b->_closeWindowIfEvolve);
                                   b->_profitLabels = ctx.Components<Text>(f, "_profitLabels");
                                   b->_activeRoot = ctx.Node(f, "_activeRoot");
                                   b->_inactiveRoot = ctx.Node(f, "_inactiveRoot");
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonEvolveCrew",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // This variant reads no _activeRoot or _inactiveRoot, unlike
                                   // the other two; it takes one button image and two optional
                                   // sprites instead.
                                   auto* b = n.AddComponent<GUIUpgradebleItemButtonEvolveCrew>();
                                   b->_videoButton = ctx.Component<Button>(f, "_videoButton");
                                   b->_bounceAnimator =
                                       ctx.Component<UiAnimator>(f, "_bounceAnimator");
                                   b->_softCurrencyRoot = ctx.Node(f, "_softCurrencyRoot");
                                   b->_videoRoot = ctx.Node(f, "_videoRoot");
                                   b->_priceLabel = ctx.Component<Text>(f, "_priceLabel");
                                   b->_buttonImage = ctx.Component<Image>(f, "_buttonImage");
                                   // Both sprites are optional, so the class must cope with the
                                   // values it starts with when a prefab names neither.
                                   f.Optional("_activeSprite", b->_activeSprite);
                                   f.Optional("_inactiveSprite", b->_inactiveSprite);
                                   b->_profitLabels = ctx.Components<Text>(f, "_profitLabels");
                               });
}

void RegisterCrewScreen() {
    PrefabComponents::Register(
        "GUICrewInfoItem", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // All references are gathered before the component is made, so the constructor sees
            // the complete set.
            GUICrewInfoItem::Parts p;
            p.bounceAnimator = ctx.Component<UiAnimator>(f, "_bounceAnimator");
            p.imageIcon = ctx.Component<Image>(f, "_imageIcon");
            p.backgroundImage = ctx.Component<Image>(f, "_backgroundImage");
            p.labelCrewName = ctx.Component<Text>(f, "_labelCrewName");
            p.labelDescriptionValue = ctx.Component<Text>(f, "_labelDescriptionValue");
            p.labelDescription = ctx.Component<Text>(f, "_labelDescription");
            n.AddComponent<GUICrewInfoItem>(p);
        });
    PrefabComponents::Register("GUICrewIcon",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // With a single reference there is no need for a Parts
                                   // structure; the image goes straight to the constructor.
                                   n.AddComponent<GUICrewIcon>(ctx.Component<Image>(f, "_image"));
                               });
    // Composite: its items are components of nodes below it.
    PrefabComponents::RegisterComposite(
        "CrewScreen", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            CrewScreen::Parts p;
            // This looks up finished GUICrewInfoItem components, not bare nodes, so they must have
            // been added before this factory runs.
            p.gUICrewInfoItems = ctx.Components<GUICrewInfoItem>(f, "_gUICrewInfoItems");
            p.closeButton = ctx.Component<Button>(f, "_closeButton");
            // Parts holds the list of items here, so it is moved rather than copied; p must not be
            // used after this line.
            n.AddComponent<CrewScreen>(std::move(p));
        });
}
} // namespace

void RegisterBoxesAndCrewComponentTypes() {
    // The video buttons' availability control is part of these prefabs.
    RegisterServicesComponentTypes();
    // The flag guards only what follows it. The services registration above runs on each call, so
    // that function has to bear being called repeatedly.
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made while they run would return at once instead of
    // registering the names again.
    done = true;

    PrefabComponents::Register(
        "SoftBoxScreen", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            SoftBoxScreen::Parts p;
            p.rewardLabel = ctx.Component<Text>(f, "_rewardLabel");
            p.rewardLabelX5 = ctx.Component<Text>(f, "_rewardLabelX5");
            p.multiplierCoeffLabel = ctx.Component<Text>(f, "_multiplierCoeffLabel");
            p.claimButton = ctx.Component<Button>(f, "_claimButton");
            p.claimX5Button = ctx.Component<Button>(f, "_claimX5Button");
            // Both multipliers keep the values given in Parts when the prefab leaves them out.
            f.Optional("_videoMultiplier", p.videoMultiplier);
            f.Optional("_baseMultiplier", p.baseMultiplier);
            // The soft box's usual panel id is put in first and then offered to the prefab:
            // without a _panelId field the screen gets that id, and with _panelId 7 it gets 7. It
            // is converted to int because the content field is read as a plain number.
            int id = Modules::UI::ToInt(Modules::UI::PanelIds::SoftBox);
            f.Optional("_panelId", id);
            n.AddComponent<SoftBoxScreen>(p, id);
        });
    PrefabComponents::Register("HardBoxScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // Unlike the soft box, this factory reads no multipliers and no
                                   // panel id, so adding such fields to the prefab has no effect
                                   // here.
                                   HardBoxScreen::Parts p;
                                   p.rewardLabel = ctx.Component<Text>(f, "_rewardLabel");
                                   p.rewardLabelX5 = ctx.Component<Text>(f, "_rewardLabelX5");
                                   p.claimButton = ctx.Component<Button>(f, "_claimButton");
                                   p.claimX5Button = ctx.Component<Button>(f, "_claimX5Button");
                                   n.AddComponent<HardBoxScreen>(p);
                               });
    PrefabComponents::Register("ToolBoxScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // No reward label is read for this box, only its two buttons.
                                   ToolBoxScreen::Parts p;
                                   p.claimButton = ctx.Component<Button>(f, "_claimButton");
                                   p.closeButton = ctx.Component<Button>(f, "_closeButton");
                                   n.AddComponent<ToolBoxScreen>(p);
                               });
    // Reached on the first call only, so the helpers need no guard of their own; calling them from
    // elsewhere would register their names twice.
    RegisterCrewButtons();
    RegisterCrewScreen();
}

} // namespace Quavelo
