// Prefab factories of the house screens: object references are node paths inside the prefab.
// Item slots are kept as nodes; their item views are looked up when the screen is bound, so the
// factory order of the prefab's nodes does not matter.
#include "passages/house_screens/HouseScreensComponentTypes.h"

#include "passages/house_screens/PassageHouseHangarScreen.h"
#include "passages/house_screens/PassageHouseLighthouseScreen.h"
#include "passages/house_screens/PassageHousePierScreen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"

namespace Quavelo {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;

// Each factory turns a prefab node's fields into a Parts value and adds the matching screen
// component to that node. The pier and the hangar share PierParts, as their screens have the same
// slots, icon and close button and differ only in panel id. The lighthouse fills its own Parts.
PassageHousePierScreen::Parts PierParts(const ContentReader& f, const PrefabContext& ctx) {
    PassageHousePierScreen::Parts p;
    // Without the field the list stays empty and the screen has no item slots.
    if (f.HasValue("_transportItems")) {
        const ContentReader items = f.Child("_transportItems");
        items.ExpectArray();
        // Array order becomes slot order: the first path gets the house's first vehicle.
        for (std::size_t i = 0; i < items.Size(); ++i) {
            std::string path;
            platform::ContentValue<std::string>::Read(items.Element(i), path);
            GameObject* node = ctx.Find(path);
            // Reported on the element itself, so the failure belongs to the one bad path and not
            // to the whole list.
            if (node == nullptr) items.Element(i).Fail("no such node");
            p.transportItems.push_back(node);
        }
    }
    // Outside the branch, so it runs whether or not the field was present.
    f.Consume("_transportItems");
    p.iconImage = ctx.Component<platform::ui::Image>(f, "_iconImage");
    p.closeButton = ctx.Component<platform::ui::Button>(f, "_closeButton");
    return p;
}
} // namespace

void RegisterHouseScreensComponentTypes() {
    static bool done = false;
    // A repeated call returns here, so each name is registered once.
    if (done) return;
    done = true;

    PrefabComponents::Register("PassageHousePierScreen", [](GameObject& n, const ContentReader& f,
                                                            const PrefabContext& ctx) {
        // The panel id is an argument because the hangar's screen derives from this class and
        // passes a different one.
        n.AddComponent<PassageHousePierScreen>(
            PierParts(f, ctx), Modules::UI::ToInt(Modules::UI::PanelIds::PassageHousePier));
    });
    PrefabComponents::Register("PassageHouseHangarScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // The hangar's constructor supplies its own panel id, so the
                                   // parts are enough.
                                   n.AddComponent<PassageHouseHangarScreen>(PierParts(f, ctx));
                               });
    PrefabComponents::Register("PassageHouseLighthouseScreen",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
                                   // The screen copes with a null in each of these: no item, the
                                   // picture under the screen itself, or no close listener.
                                   PassageHouseLighthouseScreen::Parts p;
                                   p.lighthouseItem = ctx.Node(f, "_lighthouseItem");
                                   p.visualTransform = ctx.Node(f, "_visualTransform");
                                   p.closeButton =
                                       ctx.Component<platform::ui::Button>(f, "_closeButton");
                                   n.AddComponent<PassageHouseLighthouseScreen>(p);
                               });
}

} // namespace Quavelo
