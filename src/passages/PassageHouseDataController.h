// The data side of one passage house: its settings and saved record, shared by the house's
// scene objects (props, markers, screens). The lighthouse extends it with its levels.
#pragma once

#include "passages/PassageHouseSettings.h"
#include "passages/PassageRecords.h"

#include <string>

class PassageHouseDataController {
public:
    PassageHouseDataController(std::string passageId, const PassageHouseSettings& settings,
                               PassageHouse& passageHouse)
        : PassageId(std::move(passageId)), _settings(settings), _passageHouse(passageHouse) {}
    virtual ~PassageHouseDataController() = default;

    const PassageHouseSettings& Settings() const { return _settings; }
    const PassageHouse& House() const { return _passageHouse; }
    const std::string& Id() const { return _passageHouse.Id; }
    bool IsBought() const { return _passageHouse.IsBought; }
    int LevelToUnlock() const { return _settings.LevelToUnlock(); }
    double BuyPrice() const { return _settings.BuyPrice(); }

    std::string PassageId;

protected:
    const PassageHouseSettings& _settings;
    PassageHouse& _passageHouse;
};
