// Trip-income labels mirrored by pooled floating texts.
#include "transport/views/MoneyLabelView.h"

#include "core/PoolManager.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/palette.h"
#include "platform/world_label.h"
#include "ui/MoneyRecievedObject.h"

namespace {

// Mirrors a trip-income label in a pooled floating text. Attach picks the normal or critical
// template and hands the view to the label; a start then takes a text from the pool, a change adds
// the difference since the previous one, and a release lets the text finish alone. _shown holds
// the current text and _shownMoney the sum already passed to it. A template is registered on the
// first request for its name and found by that name afterwards.
template <class T>
const platform::Template& TextTemplate(const char* name, const char* colour) {
    if (const platform::Template* found = platform::Template::Find(name)) return *found;
    return platform::Template::Register(name, [colour](platform::GameObject& root) {
        platform::GameObject* rising = platform::GameObject::Create("Rotating", root.transform());
        auto* text = rising->AddComponent<platform::WorldLabel>();
        text->worldHeight = MoneyLabelView::TEXT_HEIGHT;
        text->color = platform::Palette::Get(colour);
        root.AddComponent<T>(text, &rising->transform(), MoneyRiseClip{});
    });
}

} // namespace

const platform::Template& MoneyLabelView::MoneyTextTemplate() {
    return TextTemplate<MoneyRecievedObject>("transport/MoneyText", "label_money");
}

const platform::Template& MoneyLabelView::CritTextTemplate() {
    return TextTemplate<MoneyRecievedCritObject>("transport/CritText", "label_crit");
}

MoneyLabelView* MoneyLabelView::Attach(platform::GameObject& object, bool crit) {
    // The view is driven by the label, so an object without one gets no view and the caller
    // receives null.
    auto* label = object.GetComponent<TransportMoneyLabel>();
    if (label == nullptr) return nullptr;
    auto* view = object.AddComponent<MoneyLabelView>();
    view->_text = crit ? &CritTextTemplate() : &MoneyTextTemplate();
    label->SetView(view);
    return view;
}

void MoneyLabelView::OnLabelStarted(const TransportMoneyLabel& label) {
    // A label restarted without a release (never by the income controller) lets the old go.
    if (_shown.Get() != nullptr) OnLabelReleased(label);
    MoneyRecievedObject* shown = PoolManager::Instance()->GetObject<MoneyRecievedObject>(*_text);
    _shown = shown;
    // With no text, _shown stays empty and later changes and releases of this label do nothing.
    if (shown == nullptr) return;
    shown->transform().SetPosition(label.transform().position());
    shown->Initialize(label.Money(), label.IsCrit());
    _shownMoney = 0.0;
    if (label.Money() != 0.0) OnLabelChanged(label);
}

void MoneyLabelView::OnLabelChanged(const TransportMoneyLabel& label) {
    MoneyRecievedObject* shown = _shown.Get();
    if (shown == nullptr) return;
    // Add receives a difference, not the total: with 30 already passed on and the label now at 45,
    // it gets 15.
    shown->Add(label.Money() - _shownMoney);
    _shownMoney = label.Money();
}

void MoneyLabelView::OnLabelReleased(const TransportMoneyLabel&) {
    MoneyRecievedObject* shown = _shown.Get();
    _shown = nullptr;
    // It rises, fades and returns to its pool by itself.
    if (shown != nullptr) shown->Release(nullptr);
}

void MoneyLabelView::OnDisable() {
    // Back in the pool (or torn down) before a release: the text is no longer wanted.
    MoneyRecievedObject* shown = _shown.Get();
    // Cleared before the text goes back, so a release arriving later cannot touch a text that the
    // pool may have handed out again.
    _shown = nullptr;
    PoolManager* pools = PoolManager::InstanceIfAlive();
    if (shown != nullptr && pools != nullptr) pools->ReturnToPool(shown);
}
