// Continent upgrade price/value lines, their description texts and readers.
#include "economy/ContinentUpgradesSettings.h"

#include "passages/PassagePriceSettings.h"

#include <cmath>
#include <fmt/format.h>

// Turns an upgrade level into a price, an effect value and a display text, and reads the settings
// behind those numbers from content. Price and value are straight lines in the level, with level 1
// on the base. The description methods scale a value for display and pass it to
// FormatWithPlaceholders, which fills a content string. Both concrete readers go through ReadBase
// for the common fields, and the list reader registers the concrete types before reading the list
// that holds them.
double ContinentUpgradeSettings::GetPriceByLevel(int level) const {
    // With a base of 10 and a step of 5, level 3 costs 10 + 5 * 2 = 20.
    return _priceBase + _priceIncremention * (level - 1);
}

namespace {
// Fixed decimals of the exact value, an exact half rounded away from zero (12.5 -> "13",
// 0.125 -> "0.13"); fmt alone would round such halves to even.
std::string FixedDecimals(double v, int decimals) {
    if (decimals <= 15 && std::isfinite(v)) {
        const double scale = std::pow(10.0, decimals); // exact up to 10^22
        const double scaled = v * scale;
        const double whole = std::trunc(scaled);
        // fma computes v * scale - scaled with one rounding, so zero means the product was exact
        // and the half is a true one. 0.15 at one decimal fails here: the product rounds to 1.5,
        // but the stored value lies just below 0.15, so fmt prints 0.1.
        if (std::fma(v, scale, -scaled) == 0.0 && std::fabs(scaled - whole) == 0.5) {
            // Steps from the truncated value away from zero: -2.5 gives -2 - 1 = -3.
            const double away = whole + std::copysign(1.0, scaled);
            return fmt::format("{:.{}f}", away / scale, decimals);
        }
    }
    return fmt::format("{:.{}f}", v, decimals);
}
} // namespace

std::string FormatWithPlaceholders(const std::string& format, double first, double second) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Any other brace, and a placeholder that is never closed, is copied as plain text.
        if (c == '{' && i + 2 < format.size() && (format[i + 1] == '0' || format[i + 1] == '1')) {
            std::size_t close = format.find('}', i);
            if (close != std::string::npos) {
                double v = format[i + 1] == '0' ? first : second;
                std::string spec = format.substr(i + 2, close - i - 2);
                int decimals = -1;
                // {0:F1} leaves the spec ":F1" and gives one decimal; a bare F means two. Without
                // an F spec decimals stays -1 and fmt's default form is used.
                if (spec.size() >= 2 && spec[0] == ':' && (spec[1] == 'F' || spec[1] == 'f'))
                    decimals = spec.size() > 2 ? std::atoi(spec.c_str() + 2) : 2;
                if (decimals >= 0)
                    out += FixedDecimals(v, decimals);
                else
                    out += fmt::format("{}", v);
                // Lands on the closing brace, which the loop increment then steps over.
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string ContinentUpgradeIncomeSettings::GetDescriptionForLevel(int level) const {
    return FormatWithPlaceholders(_description, GetValueByLevel(level) * 100);
}

double ContinentUpgradeIncomeSettings::GetValueByLevel(int level) const {
    return _baseCoeff + _levelIncremention * (level - 1);
}

std::string
ContinentUpgradeIncomeSettings::GetValuesDescription(int level,
                                                     const std::string& formatString) const {
    // {0} receives the given level and {1} the next one, both as percentages.
    return FormatWithPlaceholders(formatString, GetValueByLevel(level) * 100,
                                  GetValueByLevel(level + 1) * 100);
}

std::string ContinentUpgradeResetSettings::GetDescriptionForLevel(int level) const {
    // The value acts as a multiplier and the text shows the gain over 1: 1.5 becomes 150 - 100 =
    // 50.
    return FormatWithPlaceholders(_description, GetValueByLevel(level) * 100 - 100);
}

double ContinentUpgradeResetSettings::GetValueByLevel(int level) const {
    return _baseValue + _levelValueIncremention * (level - 1);
}

std::string
ContinentUpgradeResetSettings::GetValuesDescription(int level,
                                                    const std::string& formatString) const {
    // Measured from the base value, not from 1, so level 1 shows 0.
    return FormatWithPlaceholders(formatString, (GetValueByLevel(level) - _baseValue) * 100,
                                  (GetValueByLevel(level + 1) - _baseValue) * 100);
}

const ContinentUpgradeSettings* ContinentUpgradesSettings::Find(const std::string& id) const {
    for (const auto& s : _upgradesSettings)
        if (s->Id() == id) return s.get();
    return nullptr;
}

namespace {
void ReadBase(const platform::ContentReader& r, ContinentUpgradeSettings& out,
              const char* expectedId) {
    r.ExpectObject();
    r.Field("id", out._id);
    r.Field("maxLevel", out._maxLevel);
    r.Optional("description", out._description);
    r.Field("priceBase", out._priceBase);
    r.Field("priceIncremention", out._priceIncremention);
    r.Optional("icon", out._icon);
    // The id is tied to the type being read, so an entry of one kind cannot carry the other's id.
    ContentRules::Require(r, "id", out._id == expectedId, fmt::format("\"{}\"", expectedId));
    ContentRules::RequireLevelCap(r, "maxLevel", out._maxLevel);
    ContentRules::Require(r, "priceBase", out._priceBase >= 0, "number >= 0");
    // A step that is not negative keeps the price from falling as the level rises.
    ContentRules::Require(r, "priceIncremention", out._priceIncremention >= 0, "number >= 0");
}
} // namespace

void ReadContent(const platform::ContentReader& r, ContinentUpgradeIncomeSettings& out) {
    ReadBase(r, out, ContinentUpgradesIds::UPGRADE_INCOME);
    r.Field("baseCoeff", out._baseCoeff);
    r.Field("levelIncremention", out._levelIncremention);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, ContinentUpgradeResetSettings& out) {
    ReadBase(r, out, ContinentUpgradesIds::UPGRADE_RESET);
    r.Optional("baseValue", out._baseValue);
    r.Optional("levelValueIncremention", out._levelValueIncremention);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, ContinentUpgradesSettings& out) {
    auto& types = platform::TypeRegistry<ContinentUpgradeSettings>::Instance();
    // The registry outlives one read, so the names are added only once. This must come before the
    // list field is read, since its elements are of these types.
    if (!types.Contains("ContinentUpgradeIncomeSettings")) {
        types.Register<ContinentUpgradeIncomeSettings>("ContinentUpgradeIncomeSettings");
        types.Register<ContinentUpgradeResetSettings>("ContinentUpgradeResetSettings");
    }
    r.ExpectObject();
    r.Field("upgradesSettings", out._upgradesSettings);
    auto list = r.Child("upgradesSettings");
    // Each entry is compared with those before it, so a repeat is reported at the later one.
    for (std::size_t i = 0; i < out._upgradesSettings.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out._upgradesSettings[i]->Id() == out._upgradesSettings[j]->Id())
                list.Element(i).Child("id").Expected("an id not used before");
    r.Done();
}
