// A goods vehicle: the ordinary trip cycle, loading through the goods receiver rather than the
// people receiver. Kept as its own kind so content and the receiver checks can tell them apart.
#pragma once

#include "transport/TransportComponent.h"

class TransportResourcesComponent : public TransportComponent {
public:
    void Recieve(TransportCallback onComplete) override {
        TransportComponent::Recieve(std::move(onComplete));
    }
};
