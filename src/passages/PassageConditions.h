// Unlock, display and buy conditions of a passage. They read a narrow view of the continent
// (level, passage records, the shared money) so they work before any continent runtime exists.
#pragma once

#include "platform/content_json.h"

#include <string>

class Passage;

// What the conditions may know about a continent.
class IContinentConditionView {
public:
    virtual ~IContinentConditionView() = default;
    virtual int Level() const = 0;
    // The passage record with this id, or null.
    virtual const Passage* FindPassage(const std::string& passageId) const = 0;
    virtual double Money() const = 0;
    virtual void SetMoney(double value) = 0;
};

class IPassageUnlockCondition {
public:
    virtual ~IPassageUnlockCondition() = default;
    virtual bool Check(const IContinentConditionView& continent) const = 0;
};

class PassageUnlockConditionFree : public IPassageUnlockCondition {
public:
    bool Check(const IContinentConditionView&) const override { return true; }
};

class PassageUnlockConditionContinentLevel : public IPassageUnlockCondition {
public:
    bool Check(const IContinentConditionView& continent) const override {
        return continent.Level() >= TargetLevel;
    }
    int TargetLevel = 0;
};

class PassageUnlockConditionPreviousPassageBought : public IPassageUnlockCondition {
public:
    bool Check(const IContinentConditionView& continent) const override;
    std::string _targetPassageId;
};

class IPassageBuyCondition {
public:
    virtual ~IPassageBuyCondition() = default;
    virtual bool Check(const IContinentConditionView& continent) const = 0;
    virtual void Buy(IContinentConditionView& continent) const = 0;
};

class PassageBuyFreeCondition : public IPassageBuyCondition {
public:
    bool Check(const IContinentConditionView&) const override { return true; }
    void Buy(IContinentConditionView&) const override {}
};

class PassageBuyConditionSoftCurrency : public IPassageBuyCondition {
public:
    bool Check(const IContinentConditionView& continent) const override {
        return continent.Money() >= Price;
    }
    void Buy(IContinentConditionView& continent) const override {
        continent.SetMoney(continent.Money() - Price);
    }
    double Price = 0.0;
};

void ReadContent(const platform::ContentReader& r, PassageUnlockConditionFree& out);
void ReadContent(const platform::ContentReader& r, PassageUnlockConditionContinentLevel& out);
void ReadContent(const platform::ContentReader& r,
                 PassageUnlockConditionPreviousPassageBought& out);
void ReadContent(const platform::ContentReader& r, PassageBuyFreeCondition& out);
void ReadContent(const platform::ContentReader& r, PassageBuyConditionSoftCurrency& out);

// Adds the condition classes to the "$type" registries (idempotent).
void RegisterPassageConditionTypes();
