// A stopping place of a passage and the per-kind pier sets. The trajectory a vehicle follows to
// a pier is a sibling component on the pier's object (ellipse arc or target area).
#pragma once

#include "passages/PassageTransportSettings.h"
#include "platform/component.h"

#include <string>
#include <vector>

class Pier : public platform::Component {
public:
    enum class PierType { None = 0, Recieve = 1, Release = 2, Universal = 3 };

    PierType CurrentPierType() const { return _pierType; }
    const std::vector<std::string>& Ids() const { return _ids; }
    Pier* ConnectedPier() const { return _connectedPier; }

    PierType _pierType = PierType::None;
    std::vector<std::string> _ids;
    Pier* _connectedPier = nullptr;
};

template <>
struct platform::EnumNames<Pier::PierType> {
    static const std::vector<std::pair<Pier::PierType, std::string_view>>& All();
};

struct PiersInfo {
    ::TransportType TransportType = ::TransportType::None;
    std::vector<Pier*> Piers;
};
