// House hiding for the first tutorial passage.
#include "tutorial/HideHousesTutorial.h"

#include "core/Saves.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "tutorial/TutorialEvents.h"

namespace Quavelo {

HideHousesTutorial::HideHousesTutorial(std::string passageId, std::string tutorialPassageId)
    : _passageId(std::move(passageId)), _tutorialPassageId(std::move(tutorialPassageId)) {}

void HideHousesTutorial::OnEnable() {
    if (!_listening) {
        TutorialEvents::OnPassageHousesControllerInit.Add(this,
                                                          &HideHousesTutorial::OnControllerInit);
        TutorialEvents::OnShowHouses.Add(this, &HideHousesTutorial::OnShowHouses);
        _listening = true;
    }
    // A scene switched off while CloseBoatHouse completed missed the show; catch up here.
    if (_initialized) Apply();
}

void HideHousesTutorial::OnDisable() {
    if (!_listening) return;
    _listening = false;
    TutorialEvents::OnPassageHousesControllerInit.Remove(this,
                                                         &HideHousesTutorial::OnControllerInit);
    TutorialEvents::OnShowHouses.Remove(this, &HideHousesTutorial::OnShowHouses);
}

void HideHousesTutorial::OnControllerInit(const std::string& passageId) {
    // Every passage scene raises this; another scene's init says nothing about ours.
    if (passageId != _passageId) return;
    _initialized = true;
    Apply();
}

void HideHousesTutorial::OnShowHouses(const bool& show) {
    SetHouses(show);
}

void HideHousesTutorial::Apply() {
    if (Modules::Saves::Saves::IsTutorialCompleted(TutorialID::CloseBoatHouse)) {
        // Only undo our own hiding: houses the controller switched off stay off.
        if (!_shown) SetHouses(true);
        return;
    }
    SetHouses(_passageId == _tutorialPassageId);
}

void HideHousesTutorial::SetHouses(bool show) {
    if (show == _shown) return;
    _shown = show;
    if (!show) {
        // Remember what we switched off, so a show never wakes a house its controller retired.
        _hidden.clear();
        for (platform::Transform* child : gameObject().transform().children()) {
            if (!child->gameObject().activeSelf()) continue;
            _hidden.emplace_back(&child->gameObject());
            child->gameObject().SetActive(false);
        }
        return;
    }
    for (const platform::Ref<platform::GameObject>& house : _hidden)
        if (platform::GameObject* object = house.Get()) object->SetActive(true);
    _hidden.clear();
}

} // namespace Quavelo
