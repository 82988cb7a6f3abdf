// Authored settings of the booster kinds (one entry per kind) and the list the game looks them
// up in, read from the asset "Boosters/BoostersSettings".
#pragma once

#include "boosters/BoosterType.h"
#include "platform/content_json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <>
struct platform::EnumNames<BoosterType> {
    static const std::vector<std::pair<BoosterType, std::string_view>>& All();
};

class BoosterSettings {
public:
    virtual ~BoosterSettings() = default;

    ::BoosterType Type() const { return _type; }
    // Seconds a booster of this kind runs; 0 for the instant kinds.
    virtual float Duration() const { return 0.0f; }

    ::BoosterType _type = ::BoosterType::None;
    std::string _iconSprite;
    float _proposalShowTime = 0.0f;
    int _openPanelId = 0;
    // Authored for the proposal and shop screens; the booster model does not read them.
    float _proposalCooldown = 0.0f;
    int _accountLevelToUnlock = 0;
    int _gemsPrice = 0;
    std::string _description;
};

class BoosterIncomeSettings : public BoosterSettings {
public:
    float Duration() const override { return _activeTimeDurationSec; }

    std::string _peopleMaterial;
    std::string _peopleBoosterMaterial;
    double _incomeCoeff = 2.0;
    float _activeTimeDurationSec = 300.0f;
};

class BoosterAutoTapSettings : public BoosterSettings {
public:
    float Duration() const override { return _activeTimeDurationSeconds; }

    float _tapCountsInSecond = 1.0f;
    float _activeTimeDurationSeconds = 0.0f;
};

class BoosterCollectSettings : public BoosterSettings {
public:
    float _forwardTimeMinutes = 10.0f;
};

class BoostersSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "Boosters/BoostersSettings";

    // The first entry of that kind, or null.
    const BoosterSettings* GetSettingsByType(::BoosterType type) const;
    const std::vector<std::unique_ptr<BoosterSettings>>& Entries() const {
        return _boosterSettings;
    }

    std::vector<std::unique_ptr<BoosterSettings>> _boosterSettings;

    // The game's settings from the current content folder, reloaded when the folder changes.
    // Null (logged once per folder) when the folder has no booster asset.
    static const BoostersSettings* Current();
};

void ReadContent(const platform::ContentReader& r, BoosterIncomeSettings& out);
void ReadContent(const platform::ContentReader& r, BoosterAutoTapSettings& out);
void ReadContent(const platform::ContentReader& r, BoosterCollectSettings& out);
void ReadContent(const platform::ContentReader& r, BoostersSettings& out);
