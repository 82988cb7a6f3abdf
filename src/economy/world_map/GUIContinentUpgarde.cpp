// The continent-upgrade row: labels, buy/max faces and the doubloon purchase.
#include "economy/world_map/GUIContinentUpgarde.h"

#include "core/DoubleConverter.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentUpgrade.h"
#include "economy/PurchaseGuards.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

using Modules::Saves::Saves;

// Binds the row to one upgrade of one continent and can be called again for another pair. The old
// subscription is dropped first, because Unlisten works on the stored pointers and could no longer
// reach the previous upgrade once they are replaced. A null upgrade leaves the row bound to
// nothing, and UpdateData and Buy then return early.
void GUIContinentUpgarde::Initialize(IContinentUpgrade* upgrade, ContinentComponent* continent) {
    Unlisten();
    _continentUpgrade = upgrade;
    _continent = continent;
    if (upgrade == nullptr) return;
    upgrade->OnDataChanged().Add(this, &GUIContinentUpgarde::OnDataChanged);
    // The authored text is taken only once, since UpdateData overwrites the label and a second
    // read would pick up finished values instead of the template.
    if (_defaultValueTemplate.empty() && _parts.valuesLabel != nullptr)
        _defaultValueTemplate = _parts.valuesLabel->text();
    UpdateData();
}

void GUIContinentUpgarde::Unlisten() {
    // The upgrade lives with its continent; once that is torn down there is nothing to leave.
    if (_continentUpgrade != nullptr && _continent.Get() != nullptr)
        _continentUpgrade->OnDataChanged().Remove(this, &GUIContinentUpgarde::OnDataChanged);
}

// Clicks and balance changes are followed only while the row is enabled, whereas the upgrade's own
// event stays subscribed until OnDestroy or the next Initialize. The closing UpdateData catches up
// on doubloons earned or spent in between.
void GUIContinentUpgarde::OnEnable() {
    if (_listening) return;
    if (_parts.button != nullptr) _parts.button->onClick.Add(this, "buy", [this] { Buy(); });
    Saves::Doubloon().OnChanged.Add(this, &GUIContinentUpgarde::OnDoubloonChanged);
    _listening = true;
    UpdateData();
}

void GUIContinentUpgarde::OnDisable() {
    if (!_listening) return;
    if (_parts.button != nullptr) _parts.button->onClick.Remove(this, "buy");
    Saves::Doubloon().OnChanged.Remove(this, &GUIContinentUpgarde::OnDoubloonChanged);
    _listening = false;
}

void GUIContinentUpgarde::OnDestroy() {
    Unlisten();
    _continentUpgrade = nullptr;
}

void GUIContinentUpgarde::OnDataChanged(IContinentUpgrade* const&) {
    UpdateData();
}

void GUIContinentUpgarde::OnDoubloonChanged(const double&) {
    UpdateData();
}

void GUIContinentUpgarde::UpdateData() {
    // The raw upgrade pointer is used only while the continent handle still resolves, because the
    // upgrade goes away with its continent.
    IContinentUpgrade* u = _continent.Get() != nullptr ? _continentUpgrade : nullptr;
    if (u == nullptr || u->Settings() == nullptr) return;
    const ContinentUpgradeSettings& s = *u->Settings();
    const int level = u->Level();
    if (_parts.descriptionLabel != nullptr)
        _parts.descriptionLabel->SetText(s.GetDescriptionForLevel(level));
    if (_parts.upgradeLevelLabel != nullptr)
        _parts.upgradeLevelLabel->SetText(fmt::format("LvL {}", level));
    if (_parts.priceLabel != nullptr)
        _parts.priceLabel->SetText(DoubleConverter::FormatDouble(u->Price(), 100.0));
    if (_parts.valuesLabel != nullptr && !_defaultValueTemplate.empty())
        _parts.valuesLabel->SetText(s.GetValuesDescription(level, _defaultValueTemplate));
    // An old save can sit above a lowered cap: that is the max face too.
    const bool atMax = level >= s.MaxLevel();
    if (_parts.button != nullptr) {
        // A balance equal to the price is enough: 50 doubloons buy an upgrade priced at 50.
        _parts.button->SetInteractable(Saves::Doubloon().Value() >= u->Price());
        if (_parts.button->gameObject().activeSelf() == atMax)
            _parts.button->gameObject().SetActive(!atMax);
    }
    if (_parts.maxLevelButton != nullptr && _parts.maxLevelButton->activeSelf() != atMax)
        _parts.maxLevelButton->SetActive(atMax);
}

// Repaints whether or not the purchase went through, so the row ends up showing the upgrade's
// actual level and price.
void GUIContinentUpgarde::Buy() {
    ContinentComponent* continent = _continent.Get();
    if (_continentUpgrade == nullptr || continent == nullptr) return;
    PurchaseGuards::UpgradeContinentAndSave(*continent, *_continentUpgrade);
    UpdateData();
}
