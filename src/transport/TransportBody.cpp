// A body finds its place controller among its own components when the template set none.
#include "transport/TransportBody.h"

#include "platform/object.h"
#include "transport/ITransportAnimations.h"
#include "transport/ITransportFxSystem.h"

void TransportBody::Awake() {
    if (_transportPlaceController == nullptr) {
        _transportPlaceController = gameObject().GetComponent<ITransportPlaceController>();
    }
    if (_ferryAnimations == nullptr)
        _ferryAnimations = gameObject().GetComponent<ITransportAnimations>();
    if (_ferryFxSystem == nullptr) _ferryFxSystem = gameObject().GetComponent<ITransportFxSystem>();
}
