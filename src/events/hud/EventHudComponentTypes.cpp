// Registers ForceEventButton for the HUD prefab ("_eventType": "Click" | "Pass" | "Cloud").
#include "events/hud/EventHudComponentTypes.h"

#include "events/hud/ForceEventButton.h"
#include "platform/object.h"
#include "platform/ui/prefab.h"

// Adds the factory that turns a prefab's ForceEventButton entry into a component on the node; the
// static flag makes a repeated call return before it registers again.
void RegisterEventHudComponentTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::ui::PrefabComponents::Register(
        "ForceEventButton", [](platform::GameObject& n, const platform::ContentReader& f,
                               const platform::ui::PrefabContext&) {
            // Holds None, which a request takes as any kind, until the field is read.
            PassageEventType type = PassageEventType::None;
            f.Field("_eventType", type);
            n.AddComponent<ForceEventButton>(type);
        });
}
