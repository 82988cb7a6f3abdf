// Building, chaining, following and tearing down the passage scenes of the continent map.
#include "passages/PassagesManager.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "passages/PassageBaseLogic.h"
#include "passages/PassageComponent.h"
#include "passages/PassageTimeScaleController.h"
#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "transport/ActivePassageComponent.h"
#include "transport/PassageTemplate.h"
#include "tutorial/TutorialID.h"
#include "tutorial/views/GameStartTutorials.h"
#include "tutorial/views/HouseTutorials.h"
#include "tutorial/views/LocationTutorials.h"
#include "ui/CameraController.h"
#include "ui/HouseCameraFraming.h"
#include "ui/PanelIds.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* TAG = "passages";

// The scenes in creation order, one list for the whole program: the static accessors, the camera
// handler and the tear-down work on it, and its front and back serve as the camera's borders.
// Keeping it inside a function builds it on first use, so nothing depends on the order in which
// other statics are initialised.
std::vector<ActivePassageComponent*>& Created() {
    static std::vector<ActivePassageComponent*> created;
    return created;
}

// Changed only through SetCurrentActivePassage, so no change of passage goes by without its event.
ActivePassageComponent* gCurrentActivePassage = nullptr;
ITripIncomeObserver* gIncomeObserver = nullptr;

bool IsShowPassagesCompleted() {
    return Modules::Saves::Saves::IsTutorialCompleted(TutorialID::ShowPassages);
}

} // namespace

const std::vector<ActivePassageComponent*>& PassagesManager::CreatedPassages() {
    return Created();
}

ActivePassageComponent* PassagesManager::CurrentActivePassage() {
    return gCurrentActivePassage;
}

// The new value is stored before the event goes out, so a listener that asks CurrentActivePassage
// already gets the new scene. Storing the same scene again returns early, which keeps the event
// quiet while the camera moves about near one passage.
void PassagesManager::SetCurrentActivePassage(ActivePassageComponent* passage) {
    if (passage == gCurrentActivePassage) return;
    gCurrentActivePassage = passage;
    OnActivePassageChanged.Raise(passage);
}

void PassagesManager::SetIncomeObserver(ITripIncomeObserver* observer) {
    gIncomeObserver = observer;
}

ITripIncomeObserver* PassagesManager::IncomeObserver() {
    return gIncomeObserver;
}

void PassagesManager::RegisterContinentMapScene() {
    platform::SceneManager::Register(CONTINENT_MAP_SCENE, [](platform::Scene& scene) {
        auto* rig =
            platform::GameObject::Create("CameraRig", scene)->AddComponent<CameraController>();
        rig->gameObject().AddComponent<HouseCameraFraming>();
        auto* manager =
            platform::GameObject::Create("PassagesManager", scene)->AddComponent<PassagesManager>();
        manager->_cameraController = rig;
        // The continent map's tutorials; their hands live on the game canvas.
        auto* tutorial = platform::GameObject::Create("Tutorial", scene);
        tutorial->AddComponent<Quavelo::TutorialShowLocations>();
        tutorial->AddComponent<Quavelo::TutorialWelcomeMessage>(
            Modules::UI::ToInt(Modules::UI::PanelIds::WelcomeMessagePanel));
        // The path starts with the name given to the manager's object above and goes through a
        // passage scene parented under it, so renaming that object means changing this path too.
        tutorial->AddComponent<Quavelo::TutorialBuyBoatHouse>(
            "scene:PassagesManager/passage_1/Houses/passage_house_pier/Bought", "");
        tutorial->AddComponent<Quavelo::SwipeTutorial>(
            Modules::UI::ToInt(Modules::UI::PanelIds::SwipeTutorialPanel), SWIPE_TARGET_LEVEL,
            "passage_2", "ui:Canvas/SwipeTutorialPanel/Hand");
        tutorial->AddComponent<Quavelo::BuyLocation2Tutorial>(
            "passage_2", "ui:Canvas/Main/UnlockLocationSlot/UnlockLocation/Root/Buy");
    });
}

void PassagesManager::Awake() {
    if (_passagesTransforms.empty()) {
        // Nine slots along x: 0, 14, 28 and so on up to 112. A list that already has entries is
        // kept as it is.
        for (std::size_t i = 0; i < DEFAULT_SLOT_COUNT; ++i)
            _passagesTransforms.push_back({PASSAGE_SLOT_STEP * static_cast<float>(i), 0.0f, 0.0f});
    }
}

void PassagesManager::OnEnable() {
    // The flag keeps a second enable from adding the handlers twice.
    if (!_subscribed) {
        CameraController::OnPositionChanged.Add(this, &PassagesManager::OnCameraPositionChanged);
        GameEvents::OnMoveNextPassage.Add(this, &PassagesManager::MoveToNextPassage);
        GameEvents::OnMovePreviousPassage.Add(this, &PassagesManager::MoveToPreviousPassage);
        GameEvents::OnMoveToPassage.Add(this, &PassagesManager::OnMoveToPassage);
        GameEvents::OnMoveToPassageWithAction.Add(this,
                                                  &PassagesManager::OnMoveToPassageWithAction);
        GameEvents::OnSetCameraToPassagePosition.Add(
            this, &PassagesManager::OnSetCameraToPassagePosition);
        OnActivePassageChanged.Add(this, &PassagesManager::OnCurrentPassageChanged);
        platform::SceneManager::sceneLoaded.Add(this, &PassagesManager::OnSceneLoaded);
        _subscribed = true;
    }
    // Comes after the subscriptions so that the current passage chosen while building reaches this
    // manager's own handler. It sits outside the flag: each enable asks for the continent again,
    // and BuildMap does nothing when it is null or already shown.
    BuildMap(ContinentsController::CurrentContinent());
}

// Leaves the scenes and the continent's two events alone, so a disabled manager still gains scenes
// when a passage is bought or the level changes; OnDestroy is what drops them. The flag lets
// OnDestroy call this again without removing anything twice.
void PassagesManager::OnDisable() {
    if (!_subscribed) return;
    CameraController::OnPositionChanged.Remove(this, &PassagesManager::OnCameraPositionChanged);
    GameEvents::OnMoveNextPassage.Remove(this, &PassagesManager::MoveToNextPassage);
    GameEvents::OnMovePreviousPassage.Remove(this, &PassagesManager::MoveToPreviousPassage);
    GameEvents::OnMoveToPassage.Remove(this, &PassagesManager::OnMoveToPassage);
    GameEvents::OnMoveToPassageWithAction.Remove(this, &PassagesManager::OnMoveToPassageWithAction);
    GameEvents::OnSetCameraToPassagePosition.Remove(this,
                                                    &PassagesManager::OnSetCameraToPassagePosition);
    OnActivePassageChanged.Remove(this, &PassagesManager::OnCurrentPassageChanged);
    platform::SceneManager::sceneLoaded.Remove(this, &PassagesManager::OnSceneLoaded);
    _subscribed = false;
}

void PassagesManager::OnDestroy() {
    // Unsubscribing first means the null passage raised at the end of TearDown does not come back
    // to this object.
    OnDisable();
    UnlistenContinent();
    // The rig may have gone first with the same scene.
    _cameraController = nullptr;
    TearDown();
}

// The weak reference gives null once the continent is gone; then there is nothing to unsubscribe
// from and only the reference is cleared.
void PassagesManager::UnlistenContinent() {
    if (ContinentComponent* continent = _continentComponent.Get()) {
        continent->OnPassageBought.Remove(this, &PassagesManager::OnContinentPassageBought);
        continent->OnContinentLevelChanged.Remove(this, &PassagesManager::OnContinentLevelChanged);
    }
    _continentComponent = nullptr;
}

void PassagesManager::TearDown() {
    // With these handlers off, a runtime destroyed later no longer calls into this manager, which
    // is itself going away.
    for (PassageComponent* runtime : _watchedRuntimes)
        runtime->OnDestroying.Remove(this, &PassagesManager::OnPassageDestroying);
    _watchedRuntimes.clear();
    // The scenes go now, while the runtimes that forward their last credits still listen: an
    // unloading cut short is paid for the items already delivered, exactly once.
    std::vector<ActivePassageComponent*> scenes;
    // Swapping empties the shared list before the first scene is destroyed, so code that runs
    // during the destruction finds no dying scenes in it and cannot disturb the loop below.
    scenes.swap(Created());
    for (ActivePassageComponent* scene : scenes) {
        // Scenes already going with the manager's own object are left to that teardown.
        if (scene != nullptr && scene->IsAlive() && !scene->gameObject().IsDestroyRequested())
            platform::detail::Lifecycle::DestroyNow(scene->gameObject());
    }
    _lastCreatedPassage = nullptr;
    _currentIndex = 0;
    SetCurrentActivePassage(nullptr);
}

// Switches to a continent: moves the two subscriptions over, creates the scenes that are missing,
// then picks the current one and points the camera. With three scenes of which the first two are
// activated, the search ends on the second.
void PassagesManager::BuildMap(ContinentComponent* continent) {
    if (continent == nullptr || continent == _continentComponent.Get()) return;
    UnlistenContinent();
    _continentComponent = continent;
    continent->OnPassageBought.Add(this, &PassagesManager::OnContinentPassageBought);
    continent->OnContinentLevelChanged.Add(this, &PassagesManager::OnContinentLevelChanged);
    CreateContinentalPassages(continent->ActivePassages());
    const auto& created = Created();
    if (created.empty()) return;
    // The last woken scene; with none bought, the first scene rather than no scene at all.
    ActivePassageComponent* current = created.front();
    for (ActivePassageComponent* scene : created)
        if (scene->IsActivated()) current = scene;
    SetCurrentActivePassage(current);
    if (_cameraController == nullptr) return;
    // Called directly as well, because SetCurrentActivePassage raises nothing when this scene was
    // already the current one.
    _cameraController->SetCurrentPassage(current);
    // Once the ShowPassages tutorial is completed the camera travels to the current passage in
    // half a second; until then it is put straight on the last scene created, which need not be
    // the current one.
    if (IsShowPassagesCompleted()) {
        _cameraController->MoveToPosition(current->PassagePosition(), MOVE_DURATION, false);
    } else {
        _cameraController->SetPosition(created.back()->PassagePosition());
    }
}

// Can be called again with the full list: passages that already have a scene are skipped by id, so
// the level and purchase handlers simply pass the active passages each time and only the new ones
// are built, in the order given.
void PassagesManager::CreateContinentalPassages(const std::vector<PassageComponent*>& passages) {
    for (PassageComponent* runtime : passages) {
        if (runtime == nullptr) continue;
        if (FindCreated(runtime->PassageSettings().PassageId()) != nullptr) continue;
        ActivePassageComponent* scene = CreatePassageScene(*runtime);
        // A refused scene uses up no slot and leaves no gap in the chain: the next passage takes
        // the same index and links to the last scene that was built.
        if (scene == nullptr) continue;
        auto& created = Created();
        created.push_back(scene);
        // Links both ways to the scene built just before; the first one has no previous neighbour.
        // Next and previous requests walk along these links.
        if (_lastCreatedPassage != nullptr) {
            _lastCreatedPassage->_nextPassage = scene;
            scene->_previousPassage = _lastCreatedPassage;
        }
        _lastCreatedPassage = scene;
        // Goes up with each scene and does not come down when a single passage is destroyed, so a
        // later scene gets an index that no living scene holds.
        ++_currentIndex;
        if (_cameraController != nullptr)
            _cameraController->SetBorderPassages(created.front(), created.back());
        // Raised last, when the list, the chain and the camera's borders already include the
        // scene.
        GameEvents::OnActivePassageCreated.Raise(scene);
    }
}

// Builds and wires one scene, or returns null when the template gives none. Listing it, chaining
// it and advancing the index are left to CreateContinentalPassages.
ActivePassageComponent* PassagesManager::CreatePassageScene(PassageComponent& runtime) {
    const PassageSettings& settings = runtime.PassageSettings();
    // A passage without its own prefab path falls back on its id: passage_2 loads
    // scenes/passages/passage_2.
    const std::string path = settings.PassagePrefab().empty()
                                 ? "scenes/passages/" + settings.PassageId()
                                 : settings.PassagePrefab();
    // Kept only when the slots have run out. With the nine default slots, the tenth passage has
    // index 9 and stands at x = 126, one step past the last slot at 112.
    platform::Vector3 slot{PASSAGE_SLOT_STEP * static_cast<float>(_currentIndex), 0.0f, 0.0f};
    if (_currentIndex < _passagesTransforms.size()) {
        slot = _passagesTransforms[_currentIndex];
    } else {
        platform::Log::Errorf(TAG, "passage '{}' has no slot left ({} authored); placed at x = {}",
                              settings.PassageId(), _passagesTransforms.size(), slot.x);
    }
    PassageBuildResult build = PassageTemplate::Build(path, slot);
    if (build.Passage == nullptr) {
        platform::Log::Errorf(TAG, "passage '{}': scene '{}' refused; the map goes without it",
                              settings.PassageId(), path);
        return nullptr;
    }
    ActivePassageComponent* scene = build.Passage;
    scene->transform().SetParent(&transform(), true);
    // The time scale is added and given its template settings first, because the logic is
    // initialised with it.
    auto* timeScale = scene->gameObject().AddComponent<PassageTimeScaleController>();
    timeScale->_tapsToMaxFactor = build.TimeScale._tapsToMaxFactor;
    timeScale->_reduceToDefaultFactorTime = build.TimeScale._reduceToDefaultFactorTime;
    auto* logic = scene->gameObject().AddComponent<PassageBaseLogic>();
    logic->Initialize(runtime, build.TransportPrefabs, timeScale, gIncomeObserver);
    // Each handler added here is matched by an entry in the list, which is how TearDown knows
    // where to remove it.
    runtime.OnDestroying.Add(this, &PassagesManager::OnPassageDestroying);
    _watchedRuntimes.push_back(&runtime);
    return scene;
}

// Null for an id with no scene. What that means is up to the caller: CreateContinentalPassages
// builds the scene, while the camera requests leave the view where it is.
ActivePassageComponent* PassagesManager::FindCreated(const std::string& passageId) const {
    for (ActivePassageComponent* scene : Created())
        if (scene->PassageId() == passageId) return scene;
    return nullptr;
}

// Accepts null, which is what the ends of the chain give, so a next request on the last passage
// does nothing.
void PassagesManager::MoveCameraTo(ActivePassageComponent* passage) {
    if (passage != nullptr && _cameraController != nullptr)
        _cameraController->MoveToPosition(passage->PassagePosition(), MOVE_DURATION, false);
}

// Only the camera is asked to move; the current passage changes later, when the camera reports a
// position nearer to the neighbour. A second request before that aims at the same neighbour again.
void PassagesManager::MoveToNextPassage() {
    if (ActivePassageComponent* current = gCurrentActivePassage)
        MoveCameraTo(current->_nextPassage);
}

void PassagesManager::MoveToPreviousPassage() {
    if (ActivePassageComponent* current = gCurrentActivePassage)
        MoveCameraTo(current->_previousPassage);
}

// Makes the nearest scene the current one. With scenes at x = 0 and 14 on the camera's own line, x
// = 8 gives distances of 8 and 6, so the second becomes current; at x = 7 they tie and the first
// is taken. With no scenes the current passage is left as it is.
void PassagesManager::OnCameraPositionChanged(const platform::Vector3& position) {
    ActivePassageComponent* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (ActivePassageComponent* scene : Created()) {
        const float d = glm::distance(position, scene->PassagePosition());
        // Only a strictly nearer scene wins: on a tie the earlier one stays.
        if (d < bestDistance) {
            best = scene;
            bestDistance = d;
        }
    }
    if (best != nullptr) SetCurrentActivePassage(best);
}

// The level itself is not used: the continent is asked for its active passages afresh, and those
// without a scene get one. The current passage stays.
void PassagesManager::OnContinentLevelChanged(const int&) {
    if (ContinentComponent* continent = _continentComponent.Get())
        CreateContinentalPassages(continent->ActivePassages());
}

// The event does not say which passage was bought, so the last bought one in creation order
// becomes current. Missing scenes are created first so that they take part in the search.
void PassagesManager::OnContinentPassageBought() {
    ContinentComponent* continent = _continentComponent.Get();
    if (continent == nullptr) return;
    CreateContinentalPassages(continent->ActivePassages());
    ActivePassageComponent* last = nullptr;
    for (ActivePassageComponent* scene : Created()) {
        PassageComponent* runtime = scene->GetPassageComponent();
        if (runtime != nullptr && runtime->Passage().IsBought) last = scene;
    }
    if (last != nullptr) SetCurrentActivePassage(last);
}

// The order matters: the scene is unlinked from its neighbours and the list, the current passage
// moves to the first remaining scene, and only then is the object destroyed, so listeners are not
// handed a scene that is already gone. With A, B and C in a chain, destroying B makes A and C
// neighbours.
void PassagesManager::OnPassageDestroying(PassageComponent* const& runtime) {
    // The runtime's data goes with it: its scene must go first.
    std::erase(_watchedRuntimes, runtime);
    auto& created = Created();
    for (auto it = created.begin(); it != created.end(); ++it) {
        ActivePassageComponent* scene = *it;
        if (scene->GetPassageComponent() != runtime) continue;
        if (scene->_previousPassage) scene->_previousPassage->_nextPassage = scene->_nextPassage;
        if (scene->_nextPassage) scene->_nextPassage->_previousPassage = scene->_previousPassage;
        if (_lastCreatedPassage == scene) _lastCreatedPassage = scene->_previousPassage;
        // The iterator is invalid from here on, which is why the loop has to end with the break
        // below.
        created.erase(it);
        if (gCurrentActivePassage == scene)
            SetCurrentActivePassage(created.empty() ? nullptr : created.front());
        if (scene->IsAlive() && !scene->gameObject().IsDestroyRequested())
            platform::detail::Lifecycle::DestroyNow(scene->gameObject());
        break;
    }
    if (_cameraController != nullptr && !created.empty())
        _cameraController->SetBorderPassages(created.front(), created.back());
}

void PassagesManager::OnCurrentPassageChanged(ActivePassageComponent* const& passage) {
    // Swipes go to the neighbours of the passage on screen.
    if (_cameraController != nullptr) _cameraController->SetCurrentPassage(passage);
}

void PassagesManager::OnSceneLoaded(platform::Scene* const& scene) {
    // The map's authored camera rides on the rig at its authored offset, so passage moves
    // carry the view along.
    if (scene == nullptr || _cameraController == nullptr || scene != gameObject().scene()) return;
    // Only root objects are searched, and the first one with this name is taken.
    for (platform::GameObject* root : scene->GetRootGameObjects()) {
        if (root->name() != "Main Camera") continue;
        root->transform().SetParent(&_cameraController->transform(), false);
        break;
    }
}

void PassagesManager::OnMoveToPassage(const std::string& passageId) {
    MoveCameraTo(FindCreated(passageId));
}

void PassagesManager::OnMoveToPassageWithAction(const std::string& passageId,
                                                const std::function<void()>& action) {
    ActivePassageComponent* scene = FindCreated(passageId);
    if (scene != nullptr && _cameraController != nullptr) {
        _cameraController->MoveToPositionWithAction(scene->PassagePosition(), action);
        return;
    }
    // Whoever waits on the action (a tutorial) would otherwise wait for ever.
    platform::Log::Warningf("passages", "move to \"{}\" with an action: {}; the action runs now",
                            passageId, scene == nullptr ? "no such passage" : "no camera");
    // Calling an empty std::function throws, hence the test.
    if (action) action();
}

// Places the camera at once, where OnMoveToPassage takes MOVE_DURATION to get there.
void PassagesManager::OnSetCameraToPassagePosition(const std::string& passageId) {
    ActivePassageComponent* scene = FindCreated(passageId);
    if (scene != nullptr && _cameraController != nullptr)
        _cameraController->SetPosition(scene->PassagePosition());
}
