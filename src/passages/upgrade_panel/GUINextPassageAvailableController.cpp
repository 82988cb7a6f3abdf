// The next-passage button's refresh and click.
#include "passages/upgrade_panel/GUINextPassageAvailableController.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "passages/BuyPassageController.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/TutorialID.h"

// Refresh picks the first created passage that is not bought, puts its icon on the button and
// shows the button only when the move makes sense. It runs on enable and whenever the active
// passage changes, a passage is bought or one is created, and it works everything out anew from
// the current lists and records. A click raises two events for the passage picked last and leaves
// the move itself to their listeners.
void GUINextPassageAvailableController::OnEnable() {
    // Each static event is removed before it is added, so enabling twice still leaves one handler.
    PassagesManager::OnActivePassageChanged.Remove(
        this, &GUINextPassageAvailableController::OnActivePassageChanged);
    PassagesManager::OnActivePassageChanged.Add(
        this, &GUINextPassageAvailableController::OnActivePassageChanged);
    BuyPassageController::OnPassageBought.Remove(
        this, &GUINextPassageAvailableController::OnPassageBought);
    BuyPassageController::OnPassageBought.Add(this,
                                              &GUINextPassageAvailableController::OnPassageBought);
    GameEvents::OnActivePassageCreated.Remove(
        this, &GUINextPassageAvailableController::OnActivePassageCreated);
    GameEvents::OnActivePassageCreated.Add(
        this, &GUINextPassageAvailableController::OnActivePassageCreated);
    // The flag does the same for the button, and is set only when there is a button to remove from
    // later.
    if (_moveToNextPassageButton != nullptr && !_listening) {
        _moveToNextPassageButton->onClick.Add(this, "next", [this] { OnClick(); });
        _listening = true;
    }
    // Enabled after the map was built: the current passage is known already.
    _currentPassage = PassagesManager::CurrentActivePassage();
    Refresh();
}

void GUINextPassageAvailableController::OnDisable() {
    PassagesManager::OnActivePassageChanged.Remove(
        this, &GUINextPassageAvailableController::OnActivePassageChanged);
    BuyPassageController::OnPassageBought.Remove(
        this, &GUINextPassageAvailableController::OnPassageBought);
    GameEvents::OnActivePassageCreated.Remove(
        this, &GUINextPassageAvailableController::OnActivePassageCreated);
    if (_listening) {
        _moveToNextPassageButton->onClick.Remove(this, "next");
        _listening = false;
    }
}

void GUINextPassageAvailableController::OnActivePassageChanged(
    ActivePassageComponent* const& passage) {
    // Stored before the refresh, which compares the candidate with it.
    _currentPassage = passage;
    Refresh();
}

void GUINextPassageAvailableController::OnPassageBought(ActivePassageComponent* const&) {
    // The bought passage drops out of the search, so the next unbought one becomes the candidate.
    Refresh();
}

void GUINextPassageAvailableController::OnActivePassageCreated(ActivePassageComponent* const&) {
    // A new passage can be the first unbought one, where the search found none before.
    Refresh();
}

void GUINextPassageAvailableController::Refresh() {
    // Cleared first, so a search that finds nothing leaves no old target for OnClick.
    _nextPassage.Reset();
    for (ActivePassageComponent* scene : PassagesManager::CreatedPassages()) {
        PassageComponent* runtime = scene != nullptr ? scene->GetPassageComponent() : nullptr;
        // Takes the first match in list order: for bought, bought, unbought, unbought it is the
        // third. Entries without a scene or runtime are passed over.
        if (runtime != nullptr && !runtime->Passage().IsBought) {
            _nextPassage = scene;
            break;
        }
    }
    ActivePassageComponent* next = _nextPassage.Get();
    // Reached when nothing is created yet or everything is bought.
    if (next == nullptr) {
        ShowButton(false);
        return;
    }
    // The runtime needs no null test here; the loop accepted only a scene that has one.
    const PassageSettings& settings = next->GetPassageComponent()->PassageSettings();
    // An empty or unknown icon name leaves the image as it was.
    if (_passageIconImage != nullptr && !settings._iconPreview.empty() &&
        platform::ui::SpriteAtlas::Has(settings._iconPreview)) {
        _passageIconImage->sprite = settings._iconPreview;
        // Native size: the atlas cell, scaled uniformly by the authored preview scale.
        if (auto* rect =
                _passageIconImage->gameObject().GetComponent<platform::ui::RectTransform>()) {
            const auto& info = platform::ui::SpriteAtlas::Get(settings._iconPreview);
            // One cell size serves both sides: a cell of 128 at scale 0.5 gives 64 by 64.
            rect->SetSizeDelta(platform::Vector2(info.size * settings._previewScale,
                                                 info.size * settings._previewScale));
        }
    }
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    // Both limits are inclusive: price 500 with money 500, at level 3 where 3 is needed, passes;
    // money 499 does not. Without a continent the answer is no.
    const bool affordable = continent != nullptr &&
                            settings.Price() <= continent->ContinentDataController().Money() &&
                            continent->Record().Level >= settings.LevelToUnlock();
    // A player already at the candidate has nowhere to move, so the button stays hidden there even
    // when the price is covered.
    ShowButton(affordable && next != _currentPassage.Get() && UnlockPanelOpensThere());
}

bool GUINextPassageAvailableController::UnlockPanelOpensThere() {
    // The move hides the passage-wide buttons (the passage is not bought) and only the unlock
    // panel replaces them; before the passages were shown it stays shut, and the player would
    // be left with neither, unable to swipe back while the tutorial holds swipes.
    return Modules::Saves::Saves::IsTutorialCompleted(
        std::string(TutorialIDName(TutorialID::ShowPassages)));
}

void GUINextPassageAvailableController::ShowButton(bool shown) {
    if (_moveToNextPassageButton == nullptr) return;
    platform::GameObject& object = _moveToNextPassageButton->gameObject();
    // Works on the object's own flag, as only that can be set here.
    if (object.activeSelf() != shown) object.SetActive(shown);
}

bool GUINextPassageAvailableController::IsButtonShown() const {
    // Asks for visibility in the whole hierarchy, so a hidden parent also makes this false, unlike
    // the test in ShowButton.
    return _moveToNextPassageButton != nullptr &&
           _moveToNextPassageButton->gameObject().activeInHierarchy();
}

void GUINextPassageAvailableController::OnClick() {
    ActivePassageComponent* next = _nextPassage.Get();
    // Without a candidate the click does nothing.
    if (next == nullptr) return;
    // Asked again at the click, because the button's state dates from the last refresh.
    if (!UnlockPanelOpensThere()) {
        ShowButton(false);
        return;
    }
    // Raised before the move request, so its listeners hear of the target first.
    OnMoveToNextPassageClicked.Raise(next);
    // The camera goes there through the passages manager's move request.
    GameEvents::OnMoveToPassage.Raise(next->PassageId());
}
