// Continent upgrades bought with doubloons ("upgrade_income", "upgrade_reset"). The record part
// (id and level) is saved inside the continent record; the settings and the change event are
// run-time only.
#pragma once

#include "core/RecordList.h"

#include <string>

class IContinentUpgrade {
public:
    virtual ~IContinentUpgrade() = default;
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
};

class ContinentUpgrade : public IContinentUpgrade {
public:
    const std::string& Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    int Level() const override { return _level; }
    void SetLevel(int level) override { _level = level; }

protected:
    ContinentUpgrade() = default;
    explicit ContinentUpgrade(std::string id) : _id(std::move(id)) {}

private:
    friend struct RecordTraits<ContinentUpgrade>;
    std::string _id;
    int _level = 1;
};

class ContinentUpgradeIncome : public ContinentUpgrade {
public:
    ContinentUpgradeIncome() = default;
};

class ContinentUpgradeReset : public ContinentUpgrade {
public:
    ContinentUpgradeReset() = default;
};
