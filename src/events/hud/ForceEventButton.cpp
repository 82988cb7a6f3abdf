// Forcing an event on the current continent.
#include "events/hud/ForceEventButton.h"

#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "events/ContinentEventsController.h"
#include "platform/log.h"
#include "platform/object.h"

// Follows a click from the current continent to the ContinentEventsController on its object and
// asks that for an event of the button's kind; with no continent or no such controller the click
// does nothing and logs nothing.
void ForceEventButton::OnClick() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent == nullptr) return;
    auto* scheduler = continent->gameObject().GetComponent<ContinentEventsController>();
    if (scheduler == nullptr) return;
    platform::Log::Infof("dev", "{}: force {} event", continent->Record().Id,
                         platform::EnumName(_type));
    scheduler->ForceCreateEvent(_type);
}
