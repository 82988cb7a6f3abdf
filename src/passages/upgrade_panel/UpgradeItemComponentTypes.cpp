// Prefab factories of the upgrade controls: object references are node paths inside the prefab,
// lists are arrays of node paths, sprites are sprite names.
#include "passages/upgrade_panel/UpgradeItemComponentTypes.h"

#include "passages/upgrade_panel/GUIPassageUpgradeController.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyTransport.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolveCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolveTransport.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonLocked.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonMax.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgradeCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgradeTransport.h"
#include "passages/upgrade_panel/GeneralTransportUpgradesController.h"
#include "passages/upgrade_panel/UpgradeButton.h"
#include "platform/assets.h"
#include "platform/content_values.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"
#include "tutorial/ImproveButtonsController.h"
#include "ui/GUILighthouseItem.h"
#include "ui/GUITransportItem.h"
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
using platform::ui::RegisterPlain;
using platform::ui::Text;

// s starts empty and Optional fills it only when the content has the key, so an absent sprite
// comes back as an empty name. Nothing is looked up here; callers store the name as it is.
std::string Sprite(const ContentReader& f, const char* key) {
    std::string s;
    f.Optional(key, s);
    return s;
}

// Same pattern as Sprite: b starts false, so a prefab names a flag only to turn it on.
bool Flag(const ContentReader& f, const char* key) {
    bool b = false;
    f.Optional(key, b);
    return b;
}

// The template of a shared item layout, read from its content file on first use.
const platform::Template& ItemLayout(const std::string& name) {
    // One string serves as template key, JSON name and display-file name, so a layout called "row"
    // is "ui/items/row" in all three places. Find comes first so that a layout already registered
    // is reused and not registered again.
    const std::string key = "ui/items/" + name;
    if (const platform::Template* t = platform::Template::Find(key)) return *t;
    // key is captured by value because the builder is handed over to Register; a reference to this
    // local would dangle if the builder ran after ItemLayout returned.
    return platform::Template::Register(key, [key](GameObject& root) {
        platform::AssetLibrary& lib = platform::Assets::Library();
        try {
            platform::ui::Prefabs::Build(root, lib.LoadJson(key), lib.DisplayFile(key));
        } catch (const platform::ContentError& e) {
            // Logged here, where the layout is known, then rethrown, so the caller sees the
            // failure and does not take a half-built root for a complete one. Exceptions of other
            // types pass through without this log line.
            platform::Log::Error("ui", e.what());
            throw;
        }
    });
}

// Takes the base type so that the plain buy button and the transport one share one reading of
// these fields. A key added here is read for both, so it has to make sense in the prefabs of both.
void ReadBuy(GUIUpgradebleItemButtonBuy& b, const ContentReader& f, const PrefabContext& ctx) {
    b._labelsBuyPrice = ctx.Components<Text>(f, "_labelsBuyPrice");
    b._buyButton = ctx.Component<Button>(f, "_buyButton");
    b._bounceAnimator = ctx.Component<UiAnimator>(f, "_bounceAnimator");
}

void ReadUpgrade(GUIUpgradebleItemButtonUpgrade& b, const ContentReader& f,
                 const PrefabContext& ctx) {
    b._labelsUpgradePrice = ctx.Components<Text>(f, "_labelsUpgradePrice");
    b._upgradeButton = ctx.Component<Button>(f, "_upgradeButton");
    b._bounceAnimator = ctx.Component<UiAnimator>(f, "_bounceAnimator");
    // The three flags are separate reads that each fall back to false, so a prefab naming none of
    // them gets a button with no evolve rule switched on.
    b._disableIfEvolve = Flag(f, "_disableIfEvolve");
    b._disableIfNotEvolve = Flag(f, "_disableIfNotEvolve");
    b._closeWindowIfEvolve = Flag(f, "_closeWindowIfEvolve");
}

// Shared by both evolve buttons. The ability control is the last component already on its node, so
// that node needs its components before this runs, and adding one after the intended control
// changes which is picked. With no node, or an empty one, the field keeps its default.
void ReadEvolve(GUIUpgradebleItemButtonEvolve& b, const ContentReader& f,
                const PrefabContext& ctx) {
    b._videoButton = ctx.Component<Button>(f, "_videoButton");
    b._bounceAnimator = ctx.Component<UiAnimator>(f, "_bounceAnimator");
    b._softCurrencyRoot = ctx.Node(f, "_softCurrencyRoot");
    b._videoRoot = ctx.Node(f, "_videoRoot");
    b._priceLabel = ctx.Component<Text>(f, "_priceLabel");
    b._buttonImage = ctx.Component<Image>(f, "_buttonImage");
    b._activeSprite = Sprite(f, "_activeSprite");
    b._inactiveSprite = Sprite(f, "_inactiveSprite");
    // The availability control is looked up by node; any component there is switched.
    if (GameObject* control = ctx.Node(f, "_rewardedAdsAbilityControl"))
        if (!control->components().empty())
            b._rewardedAdsAbilityControl = control->components().back().get();
}

void RegisterPassageWide() {
    PrefabComponents::Register(
        "UpgradeButton", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // Everything is gathered into locals before AddComponent, because the constructor
            // takes id, parts and interval together. The item factories below work the other way
            // round: they add the component first and fill its fields afterwards.
            std::string id;
            // Read with Field and not Optional, since no default could tell which upgrade line the
            // button belongs to.
            f.Field("_upgradeId", id);
            // Preset before the optional read, so a prefab without _clickInterval gets 0.15
            // seconds between the repeated purchases of a hold; one that gives 0.3 halves that
            // rate.
            float interval = UpgradeButton::DEFAULT_CLICK_INTERVAL;
            f.Optional("_clickInterval", interval);
            UpgradeButton::Parts p;
            p.levelText = ctx.Component<Text>(f, "_levelText");
            p.priceText = ctx.Component<Text>(f, "_priceText");
            p.nameText = ctx.Component<Text>(f, "_nameText");
            p.upgradeAvailableObject = ctx.Node(f, "_upgradeAvailableObject");
            p.freeVideoPriceRoot = ctx.Node(f, "_freeVideoPriceRoot");
            p.generalPriceRoot = ctx.Node(f, "_generalPriceRoot");
            // Consume runs whether or not there is a value, the component lookup only when there
            // is one. A prefab without this image therefore leaves priceFaceImage null, while the
            // other parts are looked up unconditionally.
            f.Consume("_priceFaceImage");
            if (f.HasValue("_priceFaceImage"))
                p.priceFaceImage = ctx.Component<Image>(f, "_priceFaceImage");
            // Both colours start from the defaults in Parts, so a prefab can override one and keep
            // the other.
            f.Optional("_enoughMoneyColor", p.enoughMoneyColor);
            f.Optional("_notEnoughMoneyColor", p.notEnoughMoneyColor);
            n.AddComponent<UpgradeButton>(id, p, interval);
        });
    RegisterPlain<GeneralTransportUpgradesController>("GeneralTransportUpgradesController");
    RegisterPlain<GUIPassageUpgradeController>("GUIPassageUpgradeController");
}

void RegisterItems() {
    // The quoted names here and below are the ones prefab content uses, spelling included. A C++
    // class can be renamed alone, but changing a string means changing the content with it.
    RegisterPlain<GUIUpgradebleItem>("GUIUpgradebleItem");
    PrefabComponents::Register("GUITransportItem",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // The component exists before its fields are set, so they still
                                   // hold their defaults while AddComponent runs.
                                   auto* i = n.AddComponent<GUITransportItem>();
                                   i->_activeBackSprite = Sprite(f, "_activeBackSprite");
                                   i->_inactiveBackSprite = Sprite(f, "_inactiveBackSprite");
                                   i->_backImage = ctx.Component<Image>(f, "_backImage");
                                   i->_iconImage = ctx.Component<Image>(f, "_iconImage");
                                   i->_moneyIcon = ctx.Component<Image>(f, "_moneyIcon");
                                   i->_profitLabel = ctx.Component<Text>(f, "_profitLabel");
                                   i->_activeDescription = ctx.Node(f, "_activeDescription");
                                   i->_inactiveDescription = ctx.Node(f, "_inactiveDescription");
                               });
    PrefabComponents::Register("GUILighthouseItem",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   auto* i = n.AddComponent<GUILighthouseItem>();
                                   i->_profitLabel = ctx.Component<Text>(f, "_profitLabel");
                                   i->_moneyIcon = ctx.Component<Image>(f, "_moneyIcon");
                               });
    // A shared item layout (content "ui/items/<name>") built as a child of this node.
    PrefabComponents::Register("UpgradeItemLayout",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // No component is added to n: the node is a placeholder, and
                                   // its one effect is the child created below.
                                   std::string layout;
                                   f.Field("_layout", layout);
                                   // Each node gets its own instance while the template is shared:
                                   // when two nodes name the same layout, the second finds what
                                   // the first registered.
                                   platform::Instantiate(ItemLayout(layout), &n.transform());
                               });
    RegisterPlain<ImproveButtonsController>("ImproveButtonsController");
}

// The factories here keep one order: add the component, let the shared reader fill the base fields
// where there is one, then read what the derived type adds.
void RegisterButtons() {
    PrefabComponents::Register("GUIUpgradebleItemButtonLocked",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   auto* b = n.AddComponent<GUIUpgradebleItemButtonLocked>();
                                   b->_lvlLabel = ctx.Component<Text>(f, "_lvlLabel");
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonMax",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   auto* b = n.AddComponent<GUIUpgradebleItemButtonMax>();
                                   b->_bounceAnimator =
                                       ctx.Component<UiAnimator>(f, "_bounceAnimator");
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonBuy",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   ReadBuy(*n.AddComponent<GUIUpgradebleItemButtonBuy>(), f, ctx);
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonBuyTransport",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   auto* b = n.AddComponent<GUIUpgradebleItemButtonBuyTransport>();
                                   ReadBuy(*b, f, ctx);
                                   b->_newBadge = ctx.Node(f, "_newBadge");
                                   b->_lock = ctx.Node(f, "_lock");
                                   b->_buttonImage = ctx.Component<Image>(f, "_buttonImage");
                                   b->_activeSprite = Sprite(f, "_activeSprite");
                                   b->_inactiveSprite = Sprite(f, "_inactiveSprite");
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonUpgrade",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   ReadUpgrade(*n.AddComponent<GUIUpgradebleItemButtonUpgrade>(), f,
                                               ctx);
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonUpgradeTransport",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   auto* b =
                                       n.AddComponent<GUIUpgradebleItemButtonUpgradeTransport>();
                                   // ReadUpgrade fills the base part through a base reference;
                                   // only the extras follow. Button face and shadow are separate
                                   // images with two sprite names each, so a prefab gives four
                                   // names, and one left out is stored empty with no error raised
                                   // here.
                                   ReadUpgrade(*b, f, ctx);
                                   b->_labelUpgradeProgress =
                                       ctx.Component<Text>(f, "_labelUpgradeProgress");
                                   b->_shadowImage = ctx.Component<Image>(f, "_shadowImage");
                                   b->_activeShadowSprite = Sprite(f, "_activeShadowSprite");
                                   b->_inactiveShadowSprite = Sprite(f, "_inactiveShadowSprite");
                                   b->_buttonImage = ctx.Component<Image>(f, "_buttonImage");
                                   b->_activeButtonSprite = Sprite(f, "_activeButtonSprite");
                                   b->_inactiveButtonSprite = Sprite(f, "_inactiveButtonSprite");
                               });
    PrefabComponents::Register("GUIUpgradebleItemButtonEvolve",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   ReadEvolve(*n.AddComponent<GUIUpgradebleItemButtonEvolve>(), f,
                                              ctx);
                               });
    PrefabComponents::Register(
        "GUIUpgradebleItemButtonEvolveTransport",
        [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // This variant reads exactly the keys of the plain evolve button, so a key added to
            // ReadEvolve reaches both without a change here.
            ReadEvolve(*n.AddComponent<GUIUpgradebleItemButtonEvolveTransport>(), f, ctx);
        });
}
} // namespace

void RegisterUpgradeItemComponentTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a call arriving while they are in progress returns at
    // once and does not register the same names again. The flag has no lock, so calls belong on
    // one thread.
    done = true;
    RegisterPassageWide();
    RegisterItems();
    RegisterButtons();
}

} // namespace Quavelo
