// Vehicle item view.
#include "ui/GUITransportItem.h"

#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "passages/IUpgradebleController.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace {
// Fills a vehicle's widgets from its upgrade controller: level 1 or higher counts as owned, which
// selects the icon's opacity, the back sprite and the description. The profit label and money icon
// go through static helpers that the lighthouse view calls too. SetSprite reports whether it
// accepted the picture, so the vehicle icon is resized only then.
void Show(platform::GameObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}
// A sprite the renderer cannot draw would show as a plain square: the authored one stays.
bool SetSprite(platform::ui::Image& image, const std::string& sprite) {
    using platform::ui::SpriteAtlas;
    if (sprite.empty()) return false;
    // Before the atlas is built there is nothing to check a name against, so every non-empty name
    // is accepted.
    if (SpriteAtlas::IsBuilt() && !SpriteAtlas::Has(sprite)) return false;
    if (image.sprite != sprite) image.sprite = sprite;
    // Also true when the sprite was already set, so the caller still applies the native size.
    return true;
}

// The sprite's own size, where the atlas knows it.
void SetNativeSize(platform::ui::Image& image) {
    using platform::ui::SpriteAtlas;
    if (!SpriteAtlas::IsBuilt() || !SpriteAtlas::Has(image.sprite)) return;
    auto* rect = image.gameObject().GetComponent<platform::ui::RectTransform>();
    // The atlas gives one number per sprite, so the rect becomes a square; a size of 0 leaves the
    // rect as it is.
    const float size = SpriteAtlas::Get(image.sprite).size;
    if (rect != nullptr && size > 0.0f) rect->SetSizeDelta({size, size});
}
} // namespace

void GUITransportItem::WriteProfit(platform::ui::Text* label, double profit) {
    if (label == nullptr) return;
    std::array<char, 64> buffer{};
    // A vehicle not owned yet has a profit of 0: it adds nothing, which reads "+0%", not
    // "+-100%".
    const double percent = std::max(0.0, (profit - 1.0) * 100.0);
    const auto r = fmt::format_to_n(buffer.data(), buffer.size(), "+{}%", percent);
    // r.size is the length the full text needs and can exceed the 64 bytes, so the smaller value
    // keeps the view inside the buffer.
    label->SetText(std::string_view(buffer.data(), std::min(r.size, buffer.size())));
}

void GUITransportItem::SetMoneyIcon(platform::ui::Image* icon) {
    if (icon == nullptr) return;
    // Without a current continent the icon keeps the picture it has.
    if (ContinentComponent* continent = ContinentsController::CurrentContinent())
        SetSprite(*icon, continent->Settings().MoneyIcon());
}

void GUITransportItem::UpdateDataInternal() {
    const bool owned = _upgradebleController->CurrentLevel() >= 1;
    if (_iconImage != nullptr) {
        if (SetSprite(*_iconImage, _upgradebleController->CurrentIcon()))
            SetNativeSize(*_iconImage);
        // Alpha is written on each refresh, even when the sprite was refused, so the icon turns
        // opaque once level 1 is reached.
        _iconImage->color.a = owned ? 1.0f : INACTIVE_ICON_ALPHA;
    }
    SetMoneyIcon(_moneyIcon);
    if (_backImage != nullptr) _backImage->sprite = owned ? _activeBackSprite : _inactiveBackSprite;
    Show(_activeDescription, owned);
    Show(_inactiveDescription, !owned);
    WriteProfit(_profitLabel, _upgradebleController->Profit());
}
