// Prefab factories of the continent HUD's components. Object references are node paths inside
// the prefab; a component another one refers to must come earlier in the prefab.
#include "economy/hud/HudComponentTypes.h"
#include "services/views/ServicesComponentTypes.h"

#include "economy/RewardMultipliers.h"
#include "economy/hud/ContinentMapInfoBar.h"
#include "economy/hud/DevControls.h"
#include "economy/hud/GUIContinentLevel.h"
#include "economy/hud/GetLevelButton.h"
#include "economy/hud/HardCurrencyController.h"
#include "economy/hud/LvlUpPopupScreen.h"
#include "economy/hud/OfflineRewardPopupScreen.h"
#include "economy/hud/UnlockLocationPanel.h"
#include "economy/world_map/ComingSoonPanel.h"
#include "economy/world_map/InTheFutureScreen.h"
#include "passages/BuyPassageController.h"
#include "passages/upgrade_panel/GUINextPassageAvailableController.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/palette.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"
#include "tutorial/TutorialData.h"

#include <string>

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::OptionalComponent;
using platform::ui::OptionalNode;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::RegisterPlain;
using platform::ui::Text;

// Reads a colour that a layout may leave out. A missing or empty field returns early and leaves
// `out` as the caller set it, so defaults live in the caller's structure. A value starting with
// `#` is parsed as hex; anything else has to be a known palette name.
void OptionalColor(const ContentReader& f, std::string_view key, platform::Color& out) {
    std::string name;
    f.Optional(key, name);
    if (name.empty()) return;
    if (name.starts_with('#')) {
        if (!platform::Palette::ParseHex(name, out)) f.Child(key).Expected("#RRGGBB[AA] colour");
        return;
    }
    // The name is checked before the lookup so that a misspelt colour is reported against its own
    // field.
    if (!platform::Palette::Has(name)) f.Child(key).Fail("unknown palette colour \"" + name + "\"");
    out = platform::Palette::Get(name);
}
} // namespace

// Maps component names used in prefabs to factories. Each factory reads its fields, resolves the
// references through the prefab context and adds the finished component to the node.
// `ctx.Component` and `ctx.Node` are used for references the component needs, the Optional
// variants for those a layout may omit. This has to run before a prefab naming one of these
// components is built.
void RegisterHudComponentTypes() {
    // The video buttons' availability control is part of these prefabs.
    RegisterServicesComponentTypes();
    // The flag is set before the registrations, so a later call leaves here and registers nothing
    // twice. The services registration above stands outside this guard and runs on every call, so
    // it must accept being repeated.
    static bool done = false;
    if (done) return;
    done = true;

    PrefabComponents::Register(
        "GetLevelButton", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The hint's delay is the tutorial's: the content of `_id` in the tutorial data.
            float delay = GetLevelButton::DEFAULT_DELAY_BEFORE_SHOW;
            // Seeded with the level-up notification's name, so a layout without `_id` takes that
            // tutorial's delay.
            std::string idName(TutorialIDName(TutorialID::LevelUpNotification));
            f.Optional("_id", idName);
            const std::optional<TutorialID> id = TryParseTutorialID(idName);
            // The lines below dereference `id`, so a name that does not parse must end the factory
            // here.
            if (!id) f.Child("_id").Expected("a tutorial id");
            // The default delay of 3 seconds stays when the tutorial data does not load or has no
            // entry for this id.
            if (auto data = Quavelo::LoadTutorialData()) {
                if (const Quavelo::TutorialContent* c = data->Find(*id)) delay = c->Delay();
            }
            n.AddComponent<GetLevelButton>(ctx.Component<Button>(f, "_getLevelButton"),
                                           OptionalNode(f, "_tutorialLvlUp", ctx), delay);
        });
    PrefabComponents::Register(
        "GUIContinentLevel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The bar needs all three references, and one of them is a GetLevelButton, so the
            // button's component has to stand earlier in the prefab than the bar's.
            n.AddComponent<GUIContinentLevel>(ctx.Component<Text>(f, "_currentLevelText"),
                                              ctx.Component<Image>(f, "_progressFillImage"),
                                              ctx.Component<GetLevelButton>(f, "_getLevelButton"));
        });
    PrefabComponents::Register(
        "ContinentMapInfoBar", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // Only the level-up button is required. The money label, the icon and the two switched
            // objects may be absent from a layout.
            ContinentMapInfoBar::Parts parts;
            parts.moneyLabel = OptionalComponent<Text>(f, "_moneyLabel", ctx);
            parts.getLevelButton = ctx.Component<GetLevelButton>(f, "_getLevelButton");
            parts.progressBarObject = OptionalNode(f, "_progressBarObject", ctx);
            parts.lvlUpButtonObject = OptionalNode(f, "_lvlUpButtonObject", ctx);
            parts.moneyIcon = OptionalComponent<Image>(f, "_moneyIcon", ctx);
            n.AddComponent<ContinentMapInfoBar>(parts);
        });
    PrefabComponents::Register(
        "LvlUpPopupScreen", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // Both buttons are required because they are the popup's two ways to claim; the labels
            // and the video icon may be left out.
            LvlUpPopupScreen::Parts parts;
            parts.videoIcon = OptionalNode(f, "_videoIcon", ctx);
            parts.claimButton = ctx.Component<Button>(f, "_claimButton");
            parts.videoButton = ctx.Component<Button>(f, "_videoButton");
            parts.labelSoftReward = OptionalComponent<Text>(f, "_labelSoftReward", ctx);
            parts.labelReachedLevel = OptionalComponent<Text>(f, "_labelReachedLevel", ctx);
            parts.labelSoftRewardADS = OptionalComponent<Text>(f, "_labelSoftRewardADS", ctx);
            parts.labelSoftRewardADS2 = OptionalComponent<Text>(f, "_labelSoftRewardADS2", ctx);
            parts.adsMultiplierLabel = OptionalComponent<Text>(f, "_adsMultiplierLabel", ctx);
            // The economy's authored multipliers, unless the layout overrides them.
            const LevelUpRewardSettings& authored = RewardMultiplierSettings::Get().LevelUp;
            // Each multiplier starts from the authored value and is replaced on its own: with 3
            // authored, a layout without `_adsMultiplier` passes 3, and one that sets it to 2
            // passes 2 while the base stays authored. The popup's constructor raises an ads
            // multiplier below 1 to 1.
            double ads = authored._adsMultiplier;
            double base = authored._baseMultiplier;
            f.Optional("_adsMultiplier", ads);
            f.Optional("_baseMultiplier", base);
            n.AddComponent<LvlUpPopupScreen>(parts, ads, base);
        });
    PrefabComponents::Register("OfflineRewardPopupScreen", [](GameObject& n, const ContentReader& f,
                                                              const PrefabContext& ctx) {
        OfflineRewardPopupScreen::Parts parts;
        parts.claimButton = ctx.Component<Button>(f, "_claimButton");
        parts.videoButton = ctx.Component<Button>(f, "_videoButton");
        parts.rewardLabel = OptionalComponent<Text>(f, "_rewardLabel", ctx);
        parts.rewardADSLabel = OptionalComponent<Text>(f, "_rewardADSLabel", ctx);
        parts.videoCoeffLabel = OptionalComponent<Text>(f, "_videoCoeffLabel", ctx);
        // Used when the layout gives no `_panelId`; the field lets a layout open the same screen
        // under another panel number.
        int id = 7;
        f.Optional("_panelId", id);
        n.AddComponent<OfflineRewardPopupScreen>(parts, id);
    });
    PrefabComponents::Register(
        "InTheFutureScreen", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            InTheFutureScreen::Parts parts;
            parts.clock = OptionalNode(f, "_clock", ctx);
            parts.rewardPopup = OptionalNode(f, "_rewardPopup", ctx);
            parts.claimButton = ctx.Component<Button>(f, "_claimButton");
            parts.rewardLabel = OptionalComponent<Text>(f, "_rewardLabel", ctx);
            // The delay is read straight into the parts, so their own default holds when the field
            // is missing.
            f.Optional("_animationDelay", parts.animationDelay);
            n.AddComponent<InTheFutureScreen>(parts);
        });
    PrefabComponents::Register(
        "UnlockLocationPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The buy button, the price label and the root object are required; the icon, the
            // close button and the button image are optional.
            UnlockLocationPanel::Parts parts;
            parts.iconImage = OptionalComponent<Image>(f, "_iconImage", ctx);
            parts.buyPassageButton = ctx.Component<Button>(f, "_buyPassageButton");
            parts.closeButton = OptionalComponent<Button>(f, "_closeButton", ctx);
            parts.priceLabel = ctx.Component<Text>(f, "_priceLabel");
            parts.rootObject = ctx.Node(f, "_rootObject");
            parts.buyButtonImage = OptionalComponent<Image>(f, "_buyButtonImage", ctx);
            // Sprites and colours are written over the defaults already in `parts`, so a layout
            // need only name the ones it changes.
            f.Optional("_enoughMoneyButtonSprite", parts.enoughMoneyButtonSprite);
            f.Optional("_notEnoughMoneyButtonSprite", parts.notEnoughMoneyButtonSprite);
            OptionalColor(f, "_enoughMoneyColor", parts.enoughMoneyColor);
            OptionalColor(f, "_notEnoughMoneyColor", parts.notEnoughMoneyColor);
            n.AddComponent<UnlockLocationPanel>(std::move(parts));
        });
    PrefabComponents::Register(
        "ComingSoonPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The root object is required, the close button is not.
            n.AddComponent<ComingSoonPanel>(ctx.Node(f, "_rootObject"),
                                            OptionalComponent<Button>(f, "_closeButton", ctx));
        });
    PrefabComponents::Register("BuyPassageController", [](GameObject& n, const ContentReader& f,
                                                          const PrefabContext& ctx) {
        // The prefab route to the purchase controller. It follows the same rule as
        // AttachLocationPanels, which adds the controller in code: the unlock panel must exist,
        // the coming-soon panel may be missing.
        n.AddComponent<BuyPassageController>(
            ctx.Component<UnlockLocationPanel>(f, "_unlockLocationPanel"),
            OptionalComponent<ComingSoonPanel>(f, "_comingSoonPanel", ctx));
    });
    PrefabComponents::Register("GUINextPassageAvailableController",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   n.AddComponent<GUINextPassageAvailableController>(
                                       ctx.Component<Button>(f, "_moveToNextPassageButton"),
                                       OptionalComponent<Image>(f, "_passageIconImage", ctx));
                               });
    PrefabComponents::Register("HardCurrencyController", [](GameObject& n, const ContentReader& f,
                                                            const PrefabContext& ctx) {
        std::string source = "HardCurrency";
        f.Optional("_source", source);
        // Only these two exact spellings pass, so `doubloons` in lower case is rejected. The
        // choice below treats everything other than `Doubloons` as the hard currency, and without
        // this check a typo would silently show the wrong balance.
        if (source != "HardCurrency" && source != "Doubloons")
            f.Child("_source").Expected("HardCurrency or Doubloons");
        n.AddComponent<HardCurrencyController>(ctx.Component<Text>(f, "_hardCurrencyLabel"),
                                               source == "Doubloons"
                                                   ? HardCurrencyController::Source::Doubloons
                                                   : HardCurrencyController::Source::HardCurrency);
    });
    // These two take no constructor arguments and read no fields, so they need no factory of their
    // own.
    RegisterPlain<DevControls>("DevControls");
    RegisterPlain<CompleteLevelExpButton>("CompleteLevelExpButton");
    PrefabComponents::Register("ChangeAccountLevelButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // A button without `_count` passes 1 to its component; the
                                   // currency button below has the same default.
                                   int count = 1;
                                   f.Optional("_count", count);
                                   n.AddComponent<ChangeAccountLevelButton>(count);
                               });
    PrefabComponents::Register("ChangeHardCurrency",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   int count = 1;
                                   f.Optional("_count", count);
                                   n.AddComponent<ChangeHardCurrency>(count);
                               });
    PrefabComponents::Register("ShowOfflineRewardButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   double hours = 1.0;
                                   // The key has no leading underscore, unlike its neighbours, so
                                   // `_hours` in a layout would not set it. The default is one
                                   // hour.
                                   f.Optional("hours", hours);
                                   n.AddComponent<ShowOfflineRewardButton>(hours);
                               });
    PrefabComponents::Register("ChangeSoftCurrency",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // With neither field set the button gets a coefficient of 10
                                   // and scales the money; `_reset` must be given to make it clear
                                   // the money instead.
                                   double coeff = 10.0;
                                   bool reset = false;
                                   f.Optional("_coeff", coeff);
                                   f.Optional("_reset", reset);
                                   n.AddComponent<ChangeSoftCurrency>(coeff, reset);
                               });
}

// Builds both panels under the slot, then adds the purchase controller to the slot itself. The
// result depends on the slot and the unlock panel alone: without a coming-soon panel the
// controller is still added, with null in its place. The component types must be registered first,
// because the panels get their components from those factories.
bool AttachLocationPanels(GameObject& hud) {
    platform::Transform* slot = hud.transform().Find("UnlockLocationSlot");
    if (slot == nullptr) {
        platform::Log::Error("ui", "the HUD has no UnlockLocationSlot; no passage is offered");
        return false;
    }
    GameObject* unlock = nullptr;
    GameObject* comingSoon = nullptr;
    try {
        // The unlock panel is built first, and the order matters when a layout fails. If
        // ComingSoon throws, `unlock` is already set and the function carries on; if
        // UnlockLocation throws, ComingSoon is not tried and the check below returns false.
        unlock = platform::Instantiate(platform::ui::Prefabs::Panel("UnlockLocation"), slot);
        comingSoon = platform::Instantiate(platform::ui::Prefabs::Panel("ComingSoon"), slot);
    } catch (const platform::ContentError&) {
        // Logged with the file and field by the prefab reader.
    }
    // A layout that failed to load and one that loaded without the component both end as a null
    // panel, so one check covers both.
    auto* panel = unlock != nullptr ? unlock->GetComponent<UnlockLocationPanel>() : nullptr;
    if (panel == nullptr) {
        platform::Log::Error("ui", "ui/panels/UnlockLocation has no UnlockLocationPanel");
        return false;
    }
    auto* soon = comingSoon != nullptr ? comingSoon->GetComponent<ComingSoonPanel>() : nullptr;
    // Added last because the controller takes both panels in its constructor.
    slot->gameObject().AddComponent<BuyPassageController>(panel, soon);
    return true;
}

} // namespace Quavelo
