// Prefab factories of the tutorial components. Node references are paths inside the prefab;
// hand targets ("_hint") are in the script's syntax, from the canvas.
#include "tutorial/views/TutorialComponentTypes.h"

#include "economy/hud/LvlUpPopupScreen.h"
#include "platform/object_template.h"
#include "platform/ui/button.h"
#include "platform/ui/prefab.h"
#include "tutorial/BaseSequence.h"
#include "tutorial/TutorialData.h"
#include "tutorial/steps/TutorialSteps.h"
#include "tutorial/views/GameStartTutorials.h"
#include "tutorial/views/HouseTutorials.h"
#include "tutorial/views/HudTutorials.h"
#include "tutorial/views/LocationTutorials.h"
#include "tutorial/views/TutorialPointer.h"
#include "tutorial/views/TutorialRelays.h"
#include "tutorial/views/WorldMapTutorials.h"

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::RegisterPlain;

// An absent "_id" leaves the fallback in place, so a prefab names an id only when it differs from
// the component's usual one.
TutorialID ReadId(const ContentReader& f, TutorialID fallback) {
    TutorialID id = fallback;
    f.Optional("_id", id);
    return id;
}

// Turns both forms of a hint into the one string the tutorials take. Text passes unchanged; an
// array is written out as JSON, so [0.5, 0.25] becomes the text "[0.5,0.25]". With no hint the
// result is an empty string.
std::string ReadHint(const ContentReader& f) {
    std::string hint;
    f.Consume("_hint");
    if (!f.HasValue("_hint")) return hint;
    const nlohmann::json& j = f.Child("_hint").Json();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) return j.dump();
    // Any other JSON type ends here. No return follows, so Expected must not come back to this
    // function.
    f.Child("_hint").Expected("\"ui:<path>\", \"scene:<path>\" or [x, y]");
}
} // namespace

// Fills the registry with one factory per component name. The lambdas do not run here but when a
// prefab using that name is built: the reader supplies the component's fields and the context
// resolves node paths. The names are keys used by prefab content, so changing one means changing
// the prefabs that use it. Later calls return at the flag.
void RegisterTutorialComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;

    PrefabComponents::Register("TutorialWelcomeMessagePanel",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   n.AddComponent<TutorialWelcomeMessagePanel>(
                                       ReadId(f, TutorialID::WelcomeMessage),
                                       ctx.Component<platform::ui::Button>(f, "_button"));
                               });
    PrefabComponents::Register("TutorialTapToSpeedUpPanel",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // The struct's own defaults stand for each setting the prefab
                                   // leaves out.
                                   TutorialTapToSpeedUpPanel::Settings s;
                                   f.Optional("_delay", s.delay);
                                   f.Optional("_tapHide", s.tapHide);
                                   f.Optional("_passengersTarget", s.passengersTarget);
                                   // The message node is optional: without "_message" the panel
                                   // receives null, and the path is resolved only when there is
                                   // one.
                                   GameObject* message = nullptr;
                                   f.Consume("_message");
                                   if (f.HasValue("_message")) message = ctx.Node(f, "_message");
                                   n.AddComponent<TutorialTapToSpeedUpPanel>(
                                       ReadId(f, TutorialID::TapToSpeedUp), s, message,
                                       ReadHint(f));
                               });
    PrefabComponents::Register("ButtonUpgradeTutorial", [](GameObject& n, const ContentReader& f,
                                                           const PrefabContext& ctx) {
        // No id is read, because the ButtonUpgradeTutorial constructor fixes it to ButtonUpgrade.
        n.AddComponent<ButtonUpgradeTutorial>(ctx.Node(f, "_buttonsParent"), ReadHint(f));
    });
    PrefabComponents::Register("ImproveBoatTutorial",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // The target has no fallback here, unlike the id, which is
                                   // ImproveBoat unless the prefab says otherwise.
                                   std::string target;
                                   f.Field("_targetID", target);
                                   n.AddComponent<ImproveBoatTutorial>(
                                       ReadId(f, TutorialID::ImproveBoat), target, ReadHint(f));
                               });
    PrefabComponents::Register("UnlockGlobalMapButtonTutorial",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // Used when the prefab names no continent. The price of this
                                   // continent is the amount of money at which the world-map
                                   // button appears.
                                   std::string continent = "continent_1";
                                   f.Optional("_continentSettings", continent);
                                   n.AddComponent<UnlockGlobalMapButtonTutorial>(
                                       ctx.Component<platform::ui::Button>(f, "_button"), continent,
                                       ReadHint(f));
                               });
    PrefabComponents::Register(
        "TutorialPointer", [](GameObject& n, const ContentReader& f, const PrefabContext&) {
            std::string name;
            f.Field("_tutorial", name);
            // The name is parsed only to reject an unknown tutorial while the prefab is being
            // built; the pointer itself receives the text, not the parsed id.
            if (!TryParseTutorialID(name)) f.Child("_tutorial").Expected("a tutorial id");
            std::string target;
            f.Field("_target", target);
            auto parsed = TutorialPointer::ParseTarget(target);
            // The dereference of parsed below relies on Expected not returning, as there is no
            // other branch for a target that failed to parse.
            if (!parsed) f.Child("_target").Expected("\"ui:<path>\" or \"scene:<path>\"");
            std::vector<float> offset;
            f.Optional("_offset", offset);
            // Either no offset or exactly two numbers: [12, -8] shifts by 12 and -8, an absent or
            // empty list gives no shift, and [5] is rejected.
            if (!offset.empty() && offset.size() != 2) f.Child("_offset").Expected("[dx, dy]");
            const platform::Vector2 by =
                offset.size() == 2 ? platform::Vector2{offset[0], offset[1]} : platform::Vector2{};
            n.AddComponent<TutorialPointer>(name, *parsed, by);
        });
    // The popup is looked up once, when this factory runs, and the tutorial keeps the pointer.
    // That is why the order in the component list matters: without a popup, LevelUpTutorial::Click
    // returns before paying or completing. Level2X5 is only the fallback id, so the same component
    // can serve another tutorial.
    PrefabComponents::Register(
        "LevelUpTutorial", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The popup it serves is on its own node, earlier in the list.
            n.AddComponent<LevelUpTutorial>(
                ReadId(f, TutorialID::Level2X5), n.GetComponent<LvlUpPopupScreen>(),
                ctx.Component<platform::ui::Button>(f, "_adsButton"),
                ctx.Component<platform::ui::Button>(f, "_claimButton"), ReadHint(f));
        });
    // The panel takes no fields or constructor arguments, so it needs no factory of its own.
    RegisterPlain<SwipeTutorialPanel>("SwipeTutorialPanel");
    PrefabComponents::Register("UpgradeBoatTutorial",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   TutorialID id = TutorialID::ButtonUpgrade;
                                   // Read with Field, not through ReadId as in the other
                                   // factories: this component serves whichever tutorial the
                                   // prefab names, and the value set above is only a starting one.
                                   f.Field("_id", id);
                                   n.AddComponent<UpgradeBoatTutorial>(id, ReadHint(f));
                               });
    PrefabComponents::Register("BuyNewMapTutorial",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // Starts empty and is read with Field, so unlike
                                   // UnlockGlobalMapButtonTutorial no default continent is
                                   // offered.
                                   std::string continent;
                                   f.Field("_continentSettings", continent);
                                   n.AddComponent<BuyNewMapTutorial>(continent, ReadHint(f));
                               });
    PrefabComponents::Register("LevelUpActivateAdsButtonTutorial",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   n.AddComponent<LevelUpActivateAdsButtonTutorial>(
                                       ctx.Component<platform::ui::Button>(f, "_button"),
                                       ctx.Node(f, "_indicator"));
                               });
    PrefabComponents::Register("SendEventOnEnable",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // Passed on as plain text; unlike the "_tutorial" name of a
                                   // TutorialPointer, it is not checked here against the known
                                   // tutorial ids.
                                   std::string id;
                                   f.Field("_id", id);
                                   n.AddComponent<SendEventOnEnable>(id);
                               });
    PrefabComponents::Register(
        "SendClosePanelEvent", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<SendClosePanelEvent>(ctx.Component<platform::ui::Button>(f, "_button"));
        });
    PrefabComponents::Register("BaseSequence",
                               [](GameObject& n, const ContentReader& f, const PrefabContext&) {
                                   // The step types have to be known before "_sequences" is read,
                                   // since the list is turned into ISequence objects of different
                                   // kinds. This runs for each BaseSequence built, so the call
                                   // must tolerate being repeated.
                                   RegisterTutorialSteps();
                                   std::vector<std::unique_ptr<ISequence>> steps;
                                   f.Field("_sequences", steps);
                                   // The steps are held by unique_ptr, so the move hands their
                                   // ownership to the component and leaves none behind here.
                                   n.AddComponent<BaseSequence>(std::move(steps));
                               });
    // These last three also carry no prefab fields; a prefab only has to name them.
    RegisterPlain<UpgradeButtonTutorialEvent>("UpgradeButtonTutorialEvent");
    RegisterPlain<PointerHandler>("PointerHandler");
    RegisterPlain<DevelopmentBuildOnly>("DevelopmentBuildOnly");
}

} // namespace Quavelo
