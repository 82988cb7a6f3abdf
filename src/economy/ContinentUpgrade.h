// Continent upgrades bought with doubloons ("upgrade_income", "upgrade_reset"). The record part
// (id and level) is saved inside the continent record; the settings and the change event are
// run-time only.
#pragma once

#include "core/RecordList.h"
#include "core/RecordString.h"
#include "economy/ContinentUpgradesSettings.h"
#include "platform/event.h"

#include <string>

class IContinentUpgrade {
public:
    virtual ~IContinentUpgrade() = default;
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;

    // Run-time behaviour; the settings are not saved.
    virtual platform::Event<IContinentUpgrade*>& OnDataChanged() = 0;
    virtual double Price() const = 0;
    virtual double Value() const = 0;
    virtual double GetValueByLevel(int level) const = 0;
    virtual const ContinentUpgradeSettings* Settings() const = 0;
    virtual void Initialize(const ContinentUpgradeSettings* settings) = 0;
    virtual void Upgrade() = 0;
};

class ContinentUpgrade : public IContinentUpgrade {
public:
    const std::string& Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    int Level() const override { return _level; }
    void SetLevel(int level) override { _level = level; }

    platform::Event<IContinentUpgrade*>& OnDataChanged() override { return _onDataChanged.event; }
    // Doubloons for the next level: priceBase + priceIncremention * (level - 1).
    double Price() const override { return RequireSettings().GetPriceByLevel(_level); }
    double Value() const override { return RequireSettings().GetValueByLevel(_level); }
    double GetValueByLevel(int level) const override {
        return RequireSettings().GetValueByLevel(level);
    }
    const ContinentUpgradeSettings* Settings() const override { return _settings; }
    void Initialize(const ContinentUpgradeSettings* settings) override { _settings = settings; }
    // One level up unless at the settings' cap.
    void Upgrade() override {
        if (_level >= RequireSettings().MaxLevel()) return;
        _level += 1;
        _onDataChanged.event.Raise(this);
    }

protected:
    ContinentUpgrade() = default;
    explicit ContinentUpgrade(std::string id) : _id(std::move(id)) {}

private:
    friend struct RecordTraits<ContinentUpgrade>;
    RecordString _id;
    int _level = 1;

    const ContinentUpgradeSettings& RequireSettings() const {
        if (!_settings)
            throw platform::ContentError("", _id, "continent upgrade used before Initialize");
        return *_settings;
    }
    const ContinentUpgradeSettings* _settings = nullptr;
    // Listeners belong to one object: a copy starts with none.
    struct DataChangedEvent {
        DataChangedEvent() = default;
        DataChangedEvent(const DataChangedEvent&) {}
        DataChangedEvent& operator=(const DataChangedEvent&) { return *this; }
        platform::Event<IContinentUpgrade*> event;
    } _onDataChanged;
};

class ContinentUpgradeIncome : public ContinentUpgrade {
public:
    ContinentUpgradeIncome() : ContinentUpgrade(ContinentUpgradesIds::UPGRADE_INCOME) {}
};

class ContinentUpgradeReset : public ContinentUpgrade {
public:
    ContinentUpgradeReset() : ContinentUpgrade(ContinentUpgradesIds::UPGRADE_RESET) {}
};
