// The pier house's tutorials: tap the house, upgrade a vehicle on its screen, close it.
#pragma once

#include "tutorial/views/HintTutorial.h"

#include <string>

namespace Quavelo {

// A hand on the first passage's pier house; a tap on the house while it has its notification
// (or, without one, at all) completes. Once done, the same hand comes back while ImproveBoat
// waits on a pier screen that is not open (a restart closed it), so the way back is shown.
class TutorialBuyBoatHouse : public HintTutorial {
public:
    TutorialBuyBoatHouse(std::string hint, std::string notificationPath);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    void OnHouseClicked();
    void OnAvailable(const std::string& id, const bool& available);
    void OnAnyStart(const TutorialID& id, const float& delay);
    bool NotificationActive() const;
    // BuyBoatHouse is done, ImproveBoat is not, and the pier screen is closed.
    void PointBack(float delay);
    bool ShouldPointBack() const;

    std::string _notificationPath;
    std::string _targetID = "boat_1";
    bool _listening = false;
};

// On the pier screen: a hand on a vehicle's upgrade (or buy) button; its press completes.
class ImproveBoatTutorial : public HintTutorial {
public:
    ImproveBoatTutorial(TutorialID id, std::string targetID, std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    void OnPressed(const std::string& objectId);
    void OnAvailability(const std::string& objectId, const bool& available);

    std::string _targetID;
    bool _listening = false;
};

// A hand on the pier screen's close button; the screen closing, by any way, completes, and a
// start while the screen is not up completes at once. It lives outside the screen, so a close
// that comes before its start is not missed.
class CloseBoatHouseTutorial : public HintTutorial {
public:
    static constexpr const char* PIER_SCREEN_PATH = "Canvas/PassageHousePier";

    explicit CloseBoatHouseTutorial(std::string hint);
    void OnEnable() override;
    void OnDisable() override;
    void Action() override;

private:
    void OnPanelClosed();

    bool _listening = false;
};

} // namespace Quavelo
