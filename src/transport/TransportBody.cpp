// A body finds its place controller among its own components when the template set none.
#include "transport/TransportBody.h"

#include "platform/object.h"

void TransportBody::Awake() {
    if (_transportPlaceController == nullptr) {
        _transportPlaceController = gameObject().GetComponent<ITransportPlaceController>();
    }
}
