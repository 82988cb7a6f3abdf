// Prefab factories of the booster HUD and panels. Object references are node paths inside the
// prefab; a component another one refers to must come earlier in the prefab.
#include "boosters/hud/BoosterHudComponentTypes.h"

#include "boosters/BoosterSettings.h"
#include "boosters/hud/BoosterButton.h"
#include "boosters/hud/BoosterPanels.h"
#include "boosters/hud/GUIBoosterController.h"
#include "boosters/hud/ProposeBoosterButton.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::Text;

// The accept button sits in a child, built after the panel's own components: the panel
// finds it when it is first given data.
Booster::BoosterPanelAcceptButton* AcceptButton(const ContentReader& f, std::string_view key) {
    // The key is consumed although its value is not used, and the result is null whatever the
    // prefab holds. The panels cope because they reach the button through
    // BoosterPanelBase::AcceptButton(), which searches when its pointer is null.
    f.Consume(key);
    return nullptr;
}
} // namespace

void RegisterBoosterHudComponentTypes() {
    // Makes later calls return at once, so each factory is registered a single time.
    static bool done = false;
    if (done) return;
    done = true;

    // The component name and the field keys are the link to the prefab data: renaming one here
    // without changing the prefabs breaks the match.
    PrefabComponents::Register("ProposeBoosterButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   BoosterType type = BoosterType::None;
                                   f.Field("_boosterType", type);
                                   n.AddComponent<Booster::ProposeBoosterButton>(type);
                               });
    PrefabComponents::Register("ShowBoosterPopupDebugButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   BoosterType type = BoosterType::None;
                                   // The type is read as optional here, unlike the required-style
                                   // Field of the other booster buttons, so None stands when the
                                   // prefab gives no value.
                                   f.Optional("_boosterId", type);
                                   n.AddComponent<Booster::ShowBoosterPopupDebugButton>(type);
                               });
    PrefabComponents::Register("GUIBoosterController",
                               [](GameObject& n, const ContentReader&, const PrefabContext&) {
                                   n.AddComponent<Booster::GUIBoosterController>();
                               });
    PrefabComponents::Register(
        "GUIBooster", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // C++ does not fix the order in which these arguments are evaluated, so no lookup may
            // depend on another having run first. The same holds for the other factories that pass
            // lookups straight to a constructor.
            n.AddComponent<Booster::GUIBooster>(
                platform::ui::OptionalComponent<Image>(f, "_icon", ctx),
                platform::ui::OptionalComponent<Image>(f, "_fillingImage", ctx));
        });
    PrefabComponents::Register(
        "BoosterButton", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            BoosterType type = BoosterType::None;
            f.Field("_boosterType", type);
            // The label may come back null; BoosterButton checks for that and then only keeps
            // track of the time.
            n.AddComponent<Booster::BoosterButton>(
                type, platform::ui::OptionalComponent<Text>(f, "_timerLabel", ctx));
        });
    PrefabComponents::Register(
        "BoosterPanelAcceptButton", [](GameObject& n, const ContentReader&, const PrefabContext&) {
            // The Button is taken from the same node, so it has to be listed before this
            // component. Otherwise the pointer is null, Awake subscribes to nothing and clicks
            // have no effect.
            n.AddComponent<Booster::BoosterPanelAcceptButton>(n.GetComponent<Button>());
        });
    PrefabComponents::Register(
        "BoosterIncomePanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // Arguments are matched by position, and the first two are both Text pointers:
            // swapping them would compile and show the duration in the value label.
            n.AddComponent<Booster::BoosterIncomePanel>(
                platform::ui::OptionalComponent<Text>(f, "_valueLabel", ctx),
                platform::ui::OptionalComponent<Text>(f, "_durationLabel", ctx),
                AcceptButton(f, "_acceptButton"));
        });
    PrefabComponents::Register(
        "BoosterAutotapPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<Booster::BoosterAutotapPanel>(
                platform::ui::OptionalComponent<Text>(f, "_durationLabel", ctx),
                AcceptButton(f, "_acceptButton"));
        });
    PrefabComponents::Register(
        "BoosterTimePanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // Filled by member name, so parts of the same pointer type cannot change places
            // unnoticed.
            Booster::BoosterTimePanel::Parts parts;
            parts.timeLabel = platform::ui::OptionalComponent<Text>(f, "_timeLabel", ctx);
            // This panel's key differs from the "_acceptButton" used by the income and autotap
            // panels.
            parts.acceptButton = AcceptButton(f, "_boosterPanelAcceptButton");
            parts.flash = platform::ui::OptionalComponent<Image>(f, "_flash", ctx);
            parts.rootObject = platform::ui::OptionalNode(f, "_rootObject", ctx);
            parts.fadeObject = platform::ui::OptionalNode(f, "_fadeObject", ctx);
            parts.moneyLabel = platform::ui::OptionalComponent<Text>(f, "_moneyLabel", ctx);
            // The constructor also makes this panel the one that BoosterTimePanel::OpenCurrent
            // uses, so the panel built last receives the collect animations.
            auto* panel = n.AddComponent<Booster::BoosterTimePanel>(parts);
            // Read after construction because the delays are written straight into the panel's
            // members. Animation reads them when it reaches each wait, so they only need to be set
            // before the first collect.
            f.Optional("_delayBeforeShowLabel", panel->_delayBeforeShowLabel);
            f.Optional("_delayBeforeClose", panel->_delayBeforeClose);
        });
}

} // namespace Quavelo
