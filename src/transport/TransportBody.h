// The visible body of a vehicle at one evolution stage, and the seats or cargo it carries.
// Its shape is a list of flat-coloured primitives the renderer draws; headless builds keep it
// as data.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"

#include <string>
#include <vector>

struct BodyPrimitive {
    enum class Shape { Box, Cylinder, Cone };
    Shape shape = Shape::Box;
    platform::Vector3 size{1.0f};
    platform::Vector3 offset{0.0f};
    platform::Color color;
};

class FerryCaptain;
class ITransportAnimations;
class ITransportFxSystem;

class TransportBody : public platform::Component {
public:
    ITransportAnimations* FerryAnimations() const { return _ferryAnimations; }
    ITransportFxSystem* FerryFxSystem() const { return _ferryFxSystem; }
    ITransportPlaceController* TransportPlacesController() const {
        return _transportPlaceController;
    }
    const std::string& TemplateName() const { return _templateName; }

    void Awake() override;

    ITransportPlaceController* _transportPlaceController = nullptr;
    ITransportAnimations* _ferryAnimations = nullptr;
    ITransportFxSystem* _ferryFxSystem = nullptr;
    std::vector<BodyPrimitive> _primitives;
    std::string _templateName;
};

class BoatBody : public TransportBody {
public:
    FerryCaptain* _ferryCaptain = nullptr;
};
class BalloonBody : public TransportBody {};
class FunicularBody : public TransportBody {};
class HelicopterBody : public TransportBody {};
class TrainBody : public TransportBody {};
