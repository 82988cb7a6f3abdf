// Saved state of one passage and its elements: houses (one of them the lighthouse), crew,
// passage-wide upgrades and owned vehicles. Field names and order are part of the save format.
#pragma once

#include "core/RecordList.h"
#include "core/RecordString.h"

#include <string>

class PassageHouse {
public:
    PassageHouse() = default;
    PassageHouse(std::string id, bool isBought) : Id(std::move(id)), IsBought(isBought) {}
    virtual ~PassageHouse() = default;

    RecordString Id;
    bool IsBought = false;
};

// The lighthouse is a house with a level; it stands in the same Houses list.
class PassageLighthouse : public PassageHouse {
public:
    PassageLighthouse() = default;
    PassageLighthouse(std::string id, bool isBought, int level)
        : PassageHouse(std::move(id), isBought), Level(level) {}

    int Level = 0;
};

class CrewMember {
public:
    CrewMember() = default;
    CrewMember(std::string id, int level) : Id(std::move(id)), Level(level) {}
    RecordString Id;
    int Level = 0;
};

class GeneralPassageTransportUpgrade {
public:
    GeneralPassageTransportUpgrade() = default;
    GeneralPassageTransportUpgrade(std::string id, int level) : Id(std::move(id)), Level(level) {}
    RecordString Id;
    int Level = 0;
};

class Transport {
public:
    Transport() = default;
    Transport(std::string id, int level) : Id(std::move(id)), Level(level) {}
    RecordString Id;
    int Level = 0;
};

class Passage {
public:
    RecordString Id;
    bool IsBought = false;
    bool IsUnlocked = false;
    RecordList<PassageHouse> Houses;
    RecordList<CrewMember> Crew;
    RecordList<GeneralPassageTransportUpgrade> FerriesUpgrades;
    RecordList<Transport> Transports;
};
