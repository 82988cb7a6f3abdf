// The passage scenes of the continent on screen: one scene per displayed passage, built from its
// template at fixed slots in creation order, chained to its neighbours and bounded by the camera.
// It follows the camera to know the current passage, turns navigation requests into camera
// moves, and tears every scene down when the continent map goes.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"

#include <functional>
#include <string>
#include <vector>

class ActivePassageComponent;
class CameraController;
class ContinentComponent;
class ITripIncomeObserver;
class PassageComponent;

namespace platform {
class Scene;
}

class PassagesManager : public platform::Component {
public:
    static constexpr const char* CONTINENT_MAP_SCENE = "ContinentMap";
    // Slot spacing along x when the scene authors no slots.
    static constexpr float PASSAGE_SLOT_STEP = 14.0f;
    static constexpr std::size_t DEFAULT_SLOT_COUNT = 9;
    static constexpr float MOVE_DURATION = 0.5f;
    // The continent level at which the swipe to the second passage is taught (its unlock level;
    // the content check holds the two together).
    static constexpr int SWIPE_TARGET_LEVEL = 3;

    static inline platform::Event<ActivePassageComponent*> OnActivePassageChanged;

    static const std::vector<ActivePassageComponent*>& CreatedPassages();
    // None before the first map is built and after the manager is gone.
    static ActivePassageComponent* CurrentActivePassage();
    // Storing a different scene raises OnActivePassageChanged.
    static void SetCurrentActivePassage(ActivePassageComponent* passage);

    // The observer every scene built from now on reports priced items and credits to.
    static void SetIncomeObserver(ITripIncomeObserver* observer);
    static ITripIncomeObserver* IncomeObserver();

    // Makes "ContinentMap" hold a passages manager and the camera rig it drives.
    static void RegisterContinentMapScene();

    std::vector<platform::Vector3> _passagesTransforms;
    CameraController* _cameraController = nullptr;

    void CreateContinentalPassages(const std::vector<PassageComponent*>& passages);
    void MoveToNextPassage();
    void MoveToPreviousPassage();
    ActivePassageComponent* FindCreated(const std::string& passageId) const;
    ContinentComponent* Continent() const { return _continentComponent.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildMap(ContinentComponent* continent);
    ActivePassageComponent* CreatePassageScene(PassageComponent& passage);
    void TearDown();
    void UnlistenContinent();
    void MoveCameraTo(ActivePassageComponent* passage);
    void OnCameraPositionChanged(const platform::Vector3& position);
    void OnContinentLevelChanged(const int& level);
    void OnContinentPassageBought();
    void OnPassageDestroying(PassageComponent* const& passage);
    void OnCurrentPassageChanged(ActivePassageComponent* const& passage);
    void OnSceneLoaded(platform::Scene* const& scene);
    void OnMoveToPassage(const std::string& passageId);
    void OnMoveToPassageWithAction(const std::string& passageId,
                                   const std::function<void()>& action);
    void OnSetCameraToPassagePosition(const std::string& passageId);

    ActivePassageComponent* _lastCreatedPassage = nullptr;
    std::size_t _currentIndex = 0;
    // Weak: at shutdown the game scene, continent included, may go before the map.
    platform::Ref<ContinentComponent> _continentComponent;
    std::vector<PassageComponent*> _watchedRuntimes;
    bool _subscribed = false;
};
