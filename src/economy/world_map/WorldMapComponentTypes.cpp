// Prefab factories of the world-map components (cards, root, bars, buttons, panels and rows).
#include "economy/world_map/WorldMapComponentTypes.h"
#include "services/views/ServicesComponentTypes.h"

#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/BackToLocationButton.h"
#include "economy/world_map/BuyContinentButton.h"
#include "economy/world_map/ContinentInfoPanel.h"
#include "economy/world_map/GUIContinentUpgarde.h"
#include "economy/world_map/OpenContinentButton.h"
#include "economy/world_map/ResetContinentPanel.h"
#include "economy/world_map/UnlockContinentButton.h"
#include "economy/world_map/UnlockContinentPanel.h"
#include "economy/world_map/WorldMap.h"
#include "economy/world_map/WorldMapButton.h"
#include "economy/world_map/WorldMapButtonController.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "economy/world_map/WorldMapInfoBar.h"
#include "platform/assets.h"
#include "platform/content_values.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"
#include "ui/UiAnimator.h"

#include <memory>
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

// The button of the field, or the node's own button when the field is absent.
Button* OwnOr(GameObject& n, const ContentReader& f, const char* key, const PrefabContext& ctx) {
    if (Button* b = ctx.Component<Button>(f, key)) return b;
    Button* own = n.GetComponent<Button>();
    // The message names both places that were searched, so either can be corrected in the prefab.
    if (own == nullptr) f.Fail(std::string("no \"") + key + "\" and no button on the node");
    return own;
}

// The settings the running game offers for a continent id (the content's global settings when
// no game runs, e.g. a layout check).
const ContinentSettings* FindSettings(const std::string& id) {
    // The result can be null for an unknown id; the card factory below turns that into a content
    // failure.
    if (ContinentsController* c = ContinentsController::InstanceIfAlive())
        return c->Settings().Find(id);
    // Held in a static so that later cards reuse one load, and so that the settings object
    // outlives the call that hands out a pointer from it.
    static std::shared_ptr<const GlobalSettings> content;
    if (!content) content = platform::Assets::Load<GlobalSettings>("Global/GlobalSettings");
    return content->Find(id);
}

// In these three functions, RegisterComposite is used by the factories that look up another
// world-map component, such as a card or the map root. Those using Register look up just nodes, UI
// elements and UiAnimator. Keep to this split when a factory gains or loses such a reference.
void RegisterCards() {
    PrefabComponents::Register("Quavelo.UnlockContinentButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   UnlockContinentButton::Parts p;
                                   f.Field("_targetContinentId", p.targetContinentId);
                                   p.activeRoot = ctx.Node(f, "_activeRoot");
                                   p.inactiveRoot = ctx.Node(f, "_inactiveRoot");
                                   // The buy button may be a separate node named in the prefab or
                                   // sit on this very node, so the component can be placed
                                   // directly on a button.
                                   p.buyButton = OwnOr(n, f, "_buyButton", ctx);
                                   p.activeAnimator =
                                       ctx.Component<UiAnimator>(f, "_activeAnimator");
                                   p.priceLabel = ctx.Component<Text>(f, "_priceLabel");
                                   p.priceLabelButton = ctx.Component<Text>(f, "_priceLabelButton");
                                   n.AddComponent<UnlockContinentButton>(std::move(p));
                               });
    PrefabComponents::RegisterComposite(
        "WorldMapContinentController",
        [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            WorldMapContinentController::Parts p;
            f.Field("_continentId", p.continentId);
            // The id has to be read before this line, since the settings are looked up by it.
            p.continentSettings = FindSettings(p.continentId);
            // The failure is reported on the _continentId entry rather than on the whole
            // component, so the message leads to the value that is wrong.
            if (p.continentSettings == nullptr)
                f.Child("_continentId").Fail("no continent settings with this id");
            p.buyContinentButton = ctx.Component<UnlockContinentButton>(f, "_buyContinentButton");
            p.enterButton = ctx.Component<Button>(f, "_enterButton");
            // Taken as a node rather than a Button, because the card just switches its visibility
            // and listens to no click on it.
            p.lockedButton = ctx.Node(f, "_lockedButton");
            p.headerObject = ctx.Node(f, "_headerObject");
            p.continentNameLabel = ctx.Component<Text>(f, "_continentNameLabel");
            p.continentMoneyLabel = ctx.Component<Text>(f, "_continentMoneyLabel");
            // The key is spelled as the code reads it; changing the spelling here without changing
            // the prefabs would break the lookup.
            p.cotinentPriceLabel = ctx.Component<Text>(f, "_cotinentPriceLabel");
            p.continentImage = ctx.Component<Image>(f, "_continentImage");
            p.notificationObject = ctx.Node(f, "_notificationObject");
            // The order in the prefab matters: the card matches entry i with passage record i,
            // both for the markers and for the reset effects.
            p.continentsTransforms = ctx.Nodes(f, "_continentsTransforms");
            // The two colours are optional, and a prefab that leaves them out keeps the defaults
            // declared in Parts.
            f.Optional("_inactiveColor", p.inactiveColor);
            f.Optional("_notEnoughMoneyColor", p.notEnoughMoneyColor);
            // Copied out before p is moved into the card, because the link below needs the pointer
            // and p should not be read after the move.
            UnlockContinentButton* buy = p.buyContinentButton;
            auto* card = n.AddComponent<WorldMapContinentController>(std::move(p));
            // Completes a two-way link: the card already holds the button through its Parts, while
            // the button can be given its card only once AddComponent has created it.
            if (buy != nullptr) buy->SetCard(card);
        });
    PrefabComponents::RegisterComposite(
        "BuyContinentButton", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            BuyContinentButton::Parts p;
            p.activeRoot = ctx.Node(f, "_activeRoot");
            p.inactiveRoot = ctx.Node(f, "_inactiveRoot");
            p.buyButton = OwnOr(n, f, "_buyButton", ctx);
            p.activeAnimator = ctx.Component<UiAnimator>(f, "_activeAnimator");
            // Here the prefab itself names the card, unlike UnlockContinentButton, which is handed
            // its card by the card's own factory.
            p.controller = ctx.Component<WorldMapContinentController>(f, "_controller");
            n.AddComponent<BuyContinentButton>(p);
        });
    PrefabComponents::RegisterComposite("OpenContinentButton", [](GameObject& n,
                                                                  const ContentReader& f,
                                                                  const PrefabContext& ctx) {
        // The two lookups do not depend on each other, which matters because C++ leaves the order
        // of evaluating function arguments open.
        n.AddComponent<OpenContinentButton>(ctx.Component<WorldMapContinentController>(f, "_card"),
                                            OwnOr(n, f, "_button", ctx));
    });
}

void RegisterMapParts() {
    // The passage markers' and buy controls' trigger target.
    RegisterPlain<UiAnimator>("UiAnimator");
    PrefabComponents::RegisterComposite(
        "WorldMap", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            WorldMap::Parts p;
            // This list becomes the map's set of cards, so a card placed in the scene but missing
            // from the field is not passed to the root.
            p.worldMapContinentControllers =
                ctx.Components<WorldMapContinentController>(f, "_worldMapContinentControllers");
            // The camera is a root of the map's scenery in the same scene, found by its name.
            std::string camera;
            f.Optional("_camera", camera);
            // No name, or an empty one, is accepted and leaves the camera null. A name that
            // matches nothing is a content failure, so a mistyped name is not mistaken for a map
            // without a camera.
            if (!camera.empty()) {
                // A node that has no scene skips the search, so a given name then ends in the
                // failure below. The loop does not stop at a match: if two roots share the name,
                // the later one is taken, so keep the name unique among the roots.
                if (platform::Scene* scene = n.scene())
                    for (GameObject* root : scene->GetRootGameObjects())
                        if (root->name() == camera) p.camera = root;
                if (p.camera == nullptr)
                    f.Child("_camera").Fail("no scene root \"" + camera + "\"");
            }
            n.AddComponent<WorldMap>(std::move(p));
        });
    PrefabComponents::Register(
        "WorldMapInfoBar", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            n.AddComponent<WorldMapInfoBar>(ctx.Component<Text>(f, "_doubloonsLabel"));
        });
    PrefabComponents::RegisterComposite(
        "Quavelo.BackToLocationButton",
        [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The button falls back to the node's own, but the map has no such fallback and comes
            // from the _worldMap field alone.
            n.AddComponent<BackToLocationButton>(OwnOr(n, f, "_button", ctx),
                                                 ctx.Component<WorldMap>(f, "_worldMap"));
        });
    PrefabComponents::Register("WorldMapButton",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   n.AddComponent<WorldMapButton>(OwnOr(n, f, "_button", ctx));
                               });
    PrefabComponents::RegisterComposite(
        "WorldMapButtonController",
        [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            // The controller checks both pointers before using them, so a null button or badge
            // simply leaves that part without effect.
            n.AddComponent<WorldMapButtonController>(
                ctx.Component<WorldMapButton>(f, "_worldMapButton"),
                ctx.Node(f, "_notificationObject"));
        });
}

// Each factory here gathers its references into a Parts value and passes it to the component. A
// new reference therefore needs both a field in Parts and a lookup here, under the key the prefab
// uses.
void RegisterPanels() {
    PrefabComponents::Register(
        "GUIContinentUpgarde", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            GUIContinentUpgarde::Parts p;
            p.descriptionLabel = ctx.Component<Text>(f, "_descriptionLabel");
            p.valuesLabel = ctx.Component<Text>(f, "_valuesLabel");
            p.upgradeLevelLabel = ctx.Component<Text>(f, "_upgradeLevelLabel");
            p.priceLabel = ctx.Component<Text>(f, "_priceLabel");
            p.button = ctx.Component<Button>(f, "_button");
            // A bare node, in contrast to _button above, so the row receives an object it can show
            // or hide but no click event.
            p.maxLevelButton = ctx.Node(f, "_maxLevelButton");
            n.AddComponent<GUIContinentUpgarde>(p);
        });
    PrefabComponents::RegisterComposite(
        "ContinentInfoPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            ContinentInfoPanel::Parts p;
            p.enterContinentButton = ctx.Component<Button>(f, "_enterContinentButton");
            p.resetButton = ctx.Component<Button>(f, "_resetButton");
            p.resetForbidButton = ctx.Node(f, "_resetForbidButton");
            p.closeButton = ctx.Component<Button>(f, "_closeButton");
            p.continentNameLabel = ctx.Component<Text>(f, "_continentNameLabel");
            p.resetValueLabel = ctx.Component<Text>(f, "_resetValueLabel");
            p.continentLevelLabel = ctx.Component<Text>(f, "_continentLevelLabel");
            p.resetButtonContinentLabel = ctx.Component<Text>(f, "_resetButtonContinentLabel");
            // The upgrade rows are listed by the prefab and built by the GUIContinentUpgarde
            // factory above; this factory just collects them, so their number is set in the prefab
            // and not here.
            p.createdUpgrades = ctx.Components<GUIContinentUpgarde>(f, "_createdUpgrades");
            p.resetButtonImage = ctx.Component<Image>(f, "_resetButtonImage");
            n.AddComponent<ContinentInfoPanel>(std::move(p));
        });
    PrefabComponents::Register(
        "ResetContinentPanel", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            ResetContinentPanel::Parts p;
            // Without this entry the multiplier stays at whatever default Parts declares, so the
            // prefab needs it just to override that value.
            f.Optional("_adsMultiplierValue", p.adsMultiplierValue);
            p.resetDescriptionLabels = ctx.Components<Text>(f, "_resetDescriptionLabels");
            p.goodResetLayout = ctx.Node(f, "_goodResetLayout");
            p.badResetLayout = ctx.Node(f, "_badResetLayout");
            p.adsResetValueLabel = ctx.Component<Text>(f, "_adsResetValueLabel");
            p.adsMultiplierValueLabel = ctx.Component<Text>(f, "_adsMultiplierValueLabel");
            p.videoIcon = ctx.Node(f, "_videoIcon");
            p.closeButton = ctx.Component<Button>(f, "_closeButton");
            p.resetButton = ctx.Component<Button>(f, "_resetButton");
            p.resetADSButton = ctx.Component<Button>(f, "_resetADSButton");
            n.AddComponent<ResetContinentPanel>(std::move(p));
        });
    PrefabComponents::Register("UnlockContinentPanel", [](GameObject& n, const ContentReader& f,
                                                          const PrefabContext& ctx) {
        UnlockContinentPanel::Parts p;
        // Field and key share this spelling, and the key must stay equal to the one in the prefab.
        p.priceLabe = ctx.Component<Text>(f, "_priceLabe");
        p.closeButton = ctx.Component<Button>(f, "_closeButton");
        p.buyContinentButton = ctx.Component<Button>(f, "_buyContinentButton");
        n.AddComponent<UnlockContinentPanel>(p);
    });
}

} // namespace

void RegisterWorldMapComponentTypes() {
    // The video buttons' availability control is part of these prefabs.
    RegisterServicesComponentTypes();
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made from inside them would return at once instead
    // of registering twice. The flag is a plain bool without locking, so calls belong on one
    // thread.
    done = true;
    RegisterCards();
    RegisterMapParts();
    RegisterPanels();
}

} // namespace Quavelo
