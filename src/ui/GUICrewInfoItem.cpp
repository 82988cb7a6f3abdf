// The crew item's texts and pictures, the value label placed after the description, and the
// bounce on every level.
#include "ui/GUICrewInfoItem.h"

#include "passages/CrewMemberDataController.h"
#include "passages/PassageComponent.h"
#include "platform/font_atlas.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/UiAnimator.h"

#include <algorithm>

namespace {
// Settings without a sprite name keep the layout's own picture.
void SetSprite(platform::ui::Image* image, const std::string& sprite) {
    if (image != nullptr && !sprite.empty()) image->sprite = sprite;
}

// The label's width as the renderer lays it out: the glyphs' own advances once the font page
// is loaded (a fixed advance per character put the value far off the end of long texts).
float DrawnWidth(const platform::ui::Text& label, float size) {
    if (!platform::FontAtlas::IsLoaded()) return label.MeasureWidth(size);
    const platform::FontStyle style =
        label.bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
    return platform::FontAtlas::MeasureWidth(label.text(), style, size);
}

// The size the renderer shrinks the label to inside a box `width` units wide.
float DrawnFontSize(const platform::ui::Text& label, float width) {
    if (!platform::FontAtlas::IsLoaded()) return label.EffectiveFontSize(width);
    if (!label.shrinkToFit || label.text().empty()) return label.fontSize;
    const float needed = DrawnWidth(label, label.fontSize);
    if (needed <= width || needed <= 0.0f) return label.fontSize;
    return std::max(platform::ui::Text::MIN_FONT_SIZE, label.fontSize * width / needed);
}
} // namespace

CrewMemberDataController* GUICrewInfoItem::CrewMember() const {
    if (_hasCrewOwner && _crewOwner.Get() == nullptr) return nullptr;
    return _crewMemberDataController;
}

void GUICrewInfoItem::Unsubscribe() {
    if (CrewMemberDataController* old = CrewMember())
        old->OnUpgraded.Remove(this, &GUICrewInfoItem::OnCrewUpgraded);
    _crewMemberDataController = nullptr;
}

void GUICrewInfoItem::InitializeInternal() {
    Unsubscribe();
    // Only a crew member's controller gives this item its texts; anything else leaves it blank.
    _crewMemberDataController = dynamic_cast<CrewMemberDataController*>(Controller());
    _crewOwner = Owner();
    _hasCrewOwner = _crewOwner.Get() != nullptr;
    if (_crewMemberDataController != nullptr)
        _crewMemberDataController->OnUpgraded.Add(this, &GUICrewInfoItem::OnCrewUpgraded);
}

void GUICrewInfoItem::OnCrewUpgraded() {
    if (_parts.bounceAnimator != nullptr) _parts.bounceAnimator->SetTrigger("Upgrade");
}

void GUICrewInfoItem::UpdateDataInternal() {
    CrewMemberDataController* crew = CrewMember();
    if (crew == nullptr) return;
    const CrewMemberSettings& settings = crew->Settings;
    const int level = crew->CurrentLevel();
    if (_parts.labelDescription != nullptr) _parts.labelDescription->SetText(settings._description);
    if (_parts.labelDescriptionValue != nullptr) {
        _parts.labelDescriptionValue->SetText(settings.GetValueDescription(level));
        auto* rect =
            _parts.labelDescriptionValue->gameObject().GetComponent<platform::ui::RectTransform>();
        if (_parts.labelDescription != nullptr && rect != nullptr)
            rect->SetAnchoredPosition(
                ValuePosition(*_parts.labelDescription, *_parts.labelDescriptionValue));
    }
    if (_parts.labelCrewName != nullptr) _parts.labelCrewName->SetText(settings.CrewMemberName());
    SetSprite(_parts.imageIcon, level <= 0 ? settings._inactiveIconSprite : settings.IconSprite());
    SetSprite(_parts.backgroundImage, settings._backSprite);
}

platform::Vector2 GUICrewInfoItem::ValuePosition(const platform::ui::Text& description,
                                                 const platform::ui::Text& value) {
    using platform::ui::RectTransform;
    const auto* descRect = description.gameObject().GetComponent<RectTransform>();
    const auto* valueRect = value.gameObject().GetComponent<RectTransform>();
    if (descRect == nullptr || valueRect == nullptr) return {0.0f, 0.0f};
    const platform::Vector2 size = descRect->Size();
    const float textWidth = DrawnWidth(description, DrawnFontSize(description, size.x));
    // One line: the left edge of the text inside its box, by alignment.
    float start = 0.0f;
    switch (description.alignment) {
    case platform::ui::Text::Alignment::Left:
        start = 0.0f;
        break;
    case platform::ui::Text::Alignment::Center:
        start = (size.x - textWidth) * 0.5f;
        break;
    case platform::ui::Text::Alignment::Right:
        start = size.x - textWidth;
        break;
    }
    const platform::Vector2 pivot = descRect->pivot();
    // The middle of the last character's right edge, relative to the description's anchor.
    const platform::Vector2 edge =
        descRect->anchoredPosition() +
        platform::Vector2(start + textWidth - pivot.x * size.x, (0.5f - pivot.y) * size.y);
    const float valueWidth = DrawnWidth(value, value.fontSize);
    const platform::Vector2 valuePivot = valueRect->pivot();
    const platform::Vector2 valueSize = valueRect->Size();
    // anchoredPosition places the value's pivot; the rule places its centre.
    return edge +
           platform::Vector2(valueWidth * 0.5f + VALUE_OFFSET_VECTOR.x, VALUE_OFFSET_VECTOR.y) +
           platform::Vector2((valuePivot.x - 0.5f) * valueSize.x,
                             (valuePivot.y - 0.5f) * valueSize.y);
}

void GUICrewInfoItem::OnDestroy() {
    Unsubscribe();
}
