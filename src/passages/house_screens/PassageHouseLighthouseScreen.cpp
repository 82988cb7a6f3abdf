// Lighthouse screen: item binding, stage picture and the listener kept to the open screen.
#include "passages/house_screens/PassageHouseLighthouseScreen.h"

#include "passages/PassageComponent.h"
#include "passages/PassageLightHouseDataController.h"
#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/UI.h"

// SetData binds the screen to one lighthouse and its owning passage, fills the upgrade item and
// draws the stage picture; after that each OnUpgraded event redraws it. The lighthouse is held by
// a raw pointer, so it is read through Data(), which gives null once the owner is gone. Listening
// ends on hide, disable or rebinding, and _listening tells whether there is a listener to take
// off.
PassageHouseLighthouseScreen::PassageHouseLighthouseScreen(Parts parts)
    : GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::PassageHouseLightHouse)), _parts(parts) {}

GUIUpgradebleItem* PassageHouseLighthouseScreen::LighthouseItem() const {
    if (_parts.lighthouseItem == nullptr) return nullptr;
    if (auto* item = _parts.lighthouseItem->GetComponent<GUIUpgradebleItem>()) return item;
    // Adds the view on the first call although the method is const; later calls find it above.
    return _parts.lighthouseItem->AddComponent<GUIUpgradebleItem>();
}

PassageLightHouseDataController* PassageHouseLighthouseScreen::Data() const {
    // The owner's handle vouches for the raw pointer, which must not be used without this test.
    return _owner.Get() != nullptr ? _passageLightHouseData : nullptr;
}

void PassageHouseLighthouseScreen::SetData(const Modules::UI::IDataProvider& dataProvider) {
    // Must come before the fields change: Unlisten reaches the lighthouse through them, and
    // afterwards the old one would keep its listener.
    Unlisten();
    _passageLightHouseData = dataProvider.GetData<PassageLightHouseDataController*>();
    _owner = dataProvider.GetData<PassageComponent*>();
    PassageLightHouseDataController* data = Data();
    if (data != nullptr) {
        data->OnUpgraded.Remove(this, &PassageHouseLighthouseScreen::OnUpgraded);
        data->OnUpgraded.Add(this, &PassageHouseLighthouseScreen::OnUpgraded);
        _listening = true;
    }
    // Runs with null data too, so the item does not stay on the previous lighthouse.
    if (GUIUpgradebleItem* item = LighthouseItem()) item->Initialize(data, _owner.Get());
    RefreshPicture();
}

void PassageHouseLighthouseScreen::Unlisten() {
    if (!_listening) return;
    // Cleared first, so a hide followed by a disable does the removal once.
    _listening = false;
    // With the runtime gone its lighthouse took the listener with it.
    if (PassageLightHouseDataController* data = Data())
        data->OnUpgraded.Remove(this, &PassageHouseLighthouseScreen::OnUpgraded);
}

void PassageHouseLighthouseScreen::OnUpgraded(PassageLightHouseDataController* const&) {
    ++_upgradesHeard;
    RefreshPicture();
}

void PassageHouseLighthouseScreen::RefreshPicture() {
    const PassageLightHouseDataController* data = Data();
    const UpgradebleInfo* stage = data != nullptr ? data->CurrentUpgradeInfo() : nullptr;
    // Stages are compared by address. An unchanged stage needs no work if its picture exists or
    // there is no stage at all; a stage whose picture is missing is still built.
    if (stage == _currentInfo && (_createdVisual != nullptr || stage == nullptr)) return;
    _currentInfo = stage;
    if (_createdVisual != nullptr) {
        platform::GameObject::Destroy(_createdVisual);
        // Cleared at once, since a null stage returns below without making a new picture.
        _createdVisual = nullptr;
    }
    if (stage == nullptr) return;
    platform::Transform& parent =
        _parts.visualTransform != nullptr ? _parts.visualTransform->transform() : transform();
    if (const platform::Template* prefab = platform::Template::Find(stage->GUIPrefab)) {
        _createdVisual = platform::Instantiate(*prefab, &parent);
    } else {
        // Without an authored picture template the stage's icon stands in.
        _createdVisual = platform::GameObject::Create("Visual", parent);
        auto* rect = _createdVisual->AddComponent<platform::ui::RectTransform>();
        rect->SetFullStretch();
        auto* image = _createdVisual->AddComponent<platform::ui::Image>();
        image->sprite = stage->Icon;
        image->raycastTarget = false;
    }
    _createdVisual->transform().SetParent(&parent, false);
    // Set after parenting, so both kinds of picture sit at the parent's origin at scale 1.
    _createdVisual->transform().SetLocalPosition(platform::Vector3(0.0f));
    _createdVisual->transform().SetLocalScale(platform::Vector3(1.0f));
}

void PassageHouseLighthouseScreen::Close() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}

void PassageHouseLighthouseScreen::OnEnable() {
    // _hooked remembers the button that got the listener, so removal works even if the parts name
    // another by now.
    if (_hooked != nullptr) _hooked->onClick.Remove(this, &PassageHouseLighthouseScreen::Close);
    _hooked = _parts.closeButton;
    if (_hooked != nullptr) _hooked->onClick.Add(this, &PassageHouseLighthouseScreen::Close);
}

void PassageHouseLighthouseScreen::OnDisable() {
    if (_hooked != nullptr) _hooked->onClick.Remove(this, &PassageHouseLighthouseScreen::Close);
    _hooked = nullptr;
    // Covers a disable that did not pass through HideInternal.
    Unlisten();
}
