// Prefab factories of the game's UI components: each adds its component and reads its fields
// (object references are node paths inside the prefab).
#include "ui/UiComponentTypes.h"

#include "platform/sprite_prefab_types.h"
#include "platform/ui/prefab.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/views/ServicesComponentTypes.h"
#include "ui/AdaptivePanel.h"
#include "ui/BackToPreviousPanel.h"
#include "ui/BoxesAndCrewComponentTypes.h"
#include "ui/DebugButtons.h"
#include "ui/FPSCounter.h"
#include "ui/GUIScreen.h"
#include "ui/GameScreen.h"
#include "ui/HideByOpenPanel.h"
#include "ui/IPhoneXCell.h"
#include "ui/InfoBarPanel.h"
#include "ui/InfobarTotalMoney.h"
#include "ui/MaskIterationSetter.h"
#include "ui/MoneyLabel.h"
#include "ui/NotificationPanel.h"
#include "ui/OpenScreenButton.h"
#include "ui/Panel.h"
#include "ui/RayCastRouter.h"
#include "ui/RectTransformListener.h"
#include "ui/Resizer.h"
#include "ui/SettingSwitch.h"
#include "ui/SettingsPanel.h"
#include "ui/TopInsetShift.h"

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::RectTransform;
using platform::ui::RegisterPlain;
using platform::ui::Text;

// Tells the prefab loader how to build the UI components. RegisterUiComponentTypes stores a
// factory under each component name; a factory is given the node being built, a reader over the
// component's fields and a context that turns references into objects. It adds the component to
// the node and passes on what it read. The name and field strings are the prefab format, so
// changing one means changing the prefabs that use it. The vibration config is the one value that
// comes from the caller instead of the prefab.
int PanelId(const ContentReader& f) {
    int id = 0;
    f.Field("_panelId", id);
    return id;
}
} // namespace

// May be called again: a later call only replaces the vibration config, which then reaches the
// game screens built afterwards, while the factories are registered once. The config is kept as a
// raw pointer, so it must live as long as game screens can still be built.
void RegisterUiComponentTypes(VibrationConfig* vibration) {
    static bool done = false;
    static VibrationConfig* gVibration = nullptr;
    // Set ahead of the early return, or a repeat call would have no effect.
    gVibration = vibration;
    if (done) return;
    // Set before the registrations, so a call made from inside them would return above.
    done = true;
    RegisterBoxesAndCrewComponentTypes();
    RegisterServicesComponentTypes();
    platform::RegisterSpritePrefabTypes();

    PrefabComponents::Register("GameScreen",
                               [](GameObject& n, const ContentReader&, const PrefabContext&) {
                                   // gVibration is a static, so the lambda needs no capture and
                                   // reads it when a screen is built, not at registration.
                                   n.AddComponent<GameScreen>(gVibration);
                               });
    // This run takes only a name: no field is read here for these components.
    RegisterPlain<RayCastRouter>("RayCastRouter");
    RegisterPlain<DefaultTemplate::BackToPreviousPanel>("BackToPreviousPanel");
    RegisterPlain<SettingsButton>("SettingsButton");
    RegisterPlain<SettingsCloseButton>("SettingsCloseButton");
    RegisterPlain<PrivacyPolicyButton>("PrivacyPolicyButton");
    RegisterPlain<AdaptivePanel>("AdaptivePanel");
    RegisterPlain<DeleteSavesButton>("DeleteSavesButton");
    RegisterPlain<RateUsDebug>("RateUsDebug");
    RegisterPlain<InterstitialDebug>("InterstitialDebug");
    RegisterPlain<RectTransformListener>("RectTransformListener");

    // Composite so the sprite renderers below it exist when it first applies.
    PrefabComponents::RegisterComposite(
        "MaskIterationSetter", [](GameObject& n, const ContentReader& f, const PrefabContext&) {
            // None stands when the field is absent or has no value; the field is consumed either
            // way, but parsed only if there is a value.
            auto interaction = platform::SpriteMaskInteraction::None;
            f.Consume("_maskInteraction");
            if (f.HasValue("_maskInteraction"))
                interaction = platform::ReadSpriteMaskInteraction(f.Child("_maskInteraction"));
            n.AddComponent<MaskIterationSetter>(static_cast<int>(interaction));
        });
    PrefabComponents::Register("OpenScreenButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // Read here and not through PanelId, because this component's
                                   // key is _id, not _panelId.
                                   int id = 0;
                                   f.Field("_id", id);
                                   n.AddComponent<Modules::UI::OpenScreenButton>(id);
                               });
    PrefabComponents::Register("GUIScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   n.AddComponent<Modules::UI::GUIScreen>(PanelId(f));
                               });
    PrefabComponents::Register("Panel",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   n.AddComponent<Modules::UI::Panel>(PanelId(f));
                               });
    PrefabComponents::Register(
        "NotificationPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // ctx.Component gives the Text on the referenced node; ctx.Node, used further down,
            // gives the node object itself.
            n.AddComponent<Modules::UI::NotificationPanel>(ctx.Component<Text>(f, "_text"));
        });
    PrefabComponents::Register(
        "MoneyLabel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<MoneyLabel>(ctx.Component<Text>(f, "_moneyLabel"));
        });
    PrefabComponents::Register("InfobarTotalMoney", [](GameObject& n, const ContentReader& f,
                                                       const PrefabContext& ctx) {
        // The key is _money here but _moneyLabel for MoneyLabel; the two are not interchangeable.
        n.AddComponent<Implementations::UI::InfobarTotalMoney>(ctx.Component<Text>(f, "_money"));
    });
    PrefabComponents::Register(
        "HideByOpenPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<Modules::UI::HideByOpenPanel>(ctx.Node(f, "_targetObject"));
        });
    PrefabComponents::Register(
        "IPhoneXCell", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<IPhoneXCell>(ctx.Component<RectTransform>(f, "_button"));
        });
    PrefabComponents::Register("TopInsetShift",
                               [](GameObject& n, const ContentReader&, const PrefabContext&) {
                                   n.AddComponent<TopInsetShift>();
                               });
    PrefabComponents::Register(
        "Resizer", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The zero pair stands when the field is absent, and its size of 2 passes the check
            // below without touching the child.
            std::vector<float> offset{0.0f, 0.0f};
            f.Optional("_offsetVector", offset);
            // Guards the two indexes below: a list such as [5] or [1, 2, 3] is reported with the
            // form wanted.
            if (offset.size() != 2) f.Child("_offsetVector").Expected("[x, y]");
            n.AddComponent<Resizer>(ctx.Component<RectTransform>(f, "_targetRect"),
                                    platform::Vector2(offset[0], offset[1]));
        });
    PrefabComponents::Register(
        "SettingsPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            std::string android, ios;
            f.Optional("_androidPrivacyPolicyUrl", android);
            f.Optional("_iOSPrivacyPolicyUrl", ios);
            auto* panel = n.AddComponent<SettingsPanel>(android, ctx.Node(f, "_debugEntry"));
            // Assigned after AddComponent returns, so code that runs while the panel is being
            // added cannot rely on it.
            panel->_iOSPrivacyPolicyUrl = ios;
        });
    PrefabComponents::Register("SoundButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   n.AddComponent<SoundButton>(ctx.Component<Text>(f, "_on"));
                               });
    PrefabComponents::Register(
        "VibroButton", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<DefaultTemplate::VibroButton>(ctx.Component<Text>(f, "_on"));
        });
    PrefabComponents::Register("VibroButtonSettings", [](GameObject& n, const ContentReader& f,
                                                         const PrefabContext& ctx) {
        // Takes two nodes, _onObject and _offObject, where SoundButton and VibroButton take a
        // single Text.
        n.AddComponent<VibroButtonSettings>(ctx.Node(f, "_onObject"), ctx.Node(f, "_offObject"));
    });
    PrefabComponents::Register("FPSCounterController", [](GameObject& n, const ContentReader& f,
                                                          const PrefabContext& ctx) {
        n.AddComponent<FPSCounterController>(ctx.Node(f, "_counterObject"));
    });
    PrefabComponents::Register(
        "FPSCounter", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            int samples = 30;
            f.Optional("_sampleCount", samples);
            n.AddComponent<FPSCounter>(ctx.Component<Text>(f, "_label"), samples);
        });
    PrefabComponents::Register("ShowFPSButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   n.AddComponent<ShowFPSButton>(ctx.Component<Text>(f, "_label"));
                               });
    PrefabComponents::Register(
        "UnlockContinentButton", [](GameObject& n, const ContentReader& f, const PrefabContext&) {
            std::string continent;
            f.Field("_continentName", continent);
            // The name is passed on as read; this factory does not look the continent up.
            n.AddComponent<Implementations::UI::DebugButtons::UnlockContinentButton>(continent);
        });
    PrefabComponents::Register(
        "InfoBarPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // Filled by position, so the order must match the members of InfoBarPanel::Parts. All
            // four are nodes, and two swapped entries would still compile and put the wrong object
            // in each place.
            InfoBarPanel::Parts parts{ctx.Node(f, "_root"), ctx.Node(f, "_continentRoot"),
                                      ctx.Node(f, "_worldRoot"), ctx.Node(f, "_fadeObject")};
            auto* bar = n.AddComponent<InfoBarPanel>(parts);
            // Optional here, so a bar without _panelId gets 0; the PanelId helper is not used
            // because it reads the key with Field.
            int id = 0;
            f.Optional("_panelId", id);
            bar->SetPanelId(id);
        });
}

} // namespace Quavelo
