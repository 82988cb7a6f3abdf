// The real game in-process for the passage-event tests: the loop save set, helpers to reach a
// continent's scheduler and the current passage's event controller, and a log of every event
// started and ended with the continent whose passage it ran on.
#pragma once

#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "events/ActivePassageEventController.h"
#include "events/ContinentEventsController.h"
#include "events/EventTimeSettings.h"
#include "events/GameEvent.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "support/LoopGame.h"
#include "transport/ActivePassageComponent.h"
#include "ui/PanelIds.h"
#include "ui/SoftBoxScreen.h"
#include "ui/UI.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace eventgame {

using Modules::UI::PanelIds;
using Modules::UI::ToInt;

// Runs the loop game on a continent map while recording passage events and money changes, and lets
// tests move between maps, step frames and reach the objects behind a running event. StartGame
// comes first: it starts the game, then hooks up the listeners that fill the logs as frames run,
// and TearDown unhooks them before the base class shuts down. The lookups go from a passage
// through a child node to its event controller, and give null when a link is missing.
class EventGame : public loopgame::LoopGameTest {
protected:
    struct Logged {
        PassageEventType type;
        std::string continent;
    };

    void StartGame(bool secondContinent = false) {
        // Has to be set before Start(), so that the second continent is among the records the game
        // starts with.
        if (secondContinent)
            extraRecords = {loopgame::LOOP_FIXTURE +
                            "/owned_continent_2/Continent_continent_2.json"};
        Start();
        GameEvents::OnGameEventStarted.Add(this, "events", [this](GameEvent* const& e) {
            // ContinentOf searches for the controller running this event, so the lookup is made
            // here, during the notification, and the name is stored.
            started.push_back({e->EventType(), ContinentOf(e)});
        });
        GameEvents::OnGameEventEnded.Add(this, "events", [this](GameEvent* const& e) {
            // Ended entries carry an empty continent, so match them by type and order.
            ended.push_back({e->EventType(), ""});
        });
        // Taken before the listener is added; otherwise the first delta would be the whole
        // balance.
        lastMoney = Money();
        GlobalInfo::OnWorldMoneyChanged.Add(this, "events", [this](const double& money) {
            moneyDeltas.push_back(money - lastMoney);
            lastMoney = money;
        });
        if (!loopgame::SceneLoaded("ContinentMap")) Enter("continent_1");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(loopgame::SceneLoaded("ContinentMap"));
        ASSERT_TRUE(WaitFor([] { return loopgame::CurrentPanel() == ToInt(PanelIds::Main); }));
    }

    void TearDown() override {
        // The listeners capture this fixture, so they must be gone before it is destroyed.
        GameEvents::OnGameEventStarted.Remove(this, "events");
        GameEvents::OnGameEventEnded.Remove(this, "events");
        GlobalInfo::OnWorldMoneyChanged.Remove(this, "events");
        EventTimeSettingsAsset::Override(nullptr);
        LoopGameTest::TearDown();
    }

    void Enter(const std::string& continentId) {
        controller->CreateContinentMap(continentId);
        engine->RunFrames(3);
        // A timeout is not reported here; StartGame checks the scene and panel itself after
        // calling this.
        WaitFor([] { return loopgame::CurrentPanel() == ToInt(PanelIds::Main); });
        engine->RunFrames(2);
    }

    void WorldMap() {
        controller->OpenWorldMap();
        engine->RunFrames(5);
    }

    bool WaitFor(const std::function<bool()>& done, int maxFrames = 1200) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->RunFrame();
        }
        return done();
    }

    // Sixty frames to the second, rounded to the nearest: 0.33 s is 19.8 frames and runs 20, where
    // plain truncation would run 19.
    void Seconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static ContinentEventsController* Scheduler(const std::string& continentId) {
        for (ContinentComponent* c : ContinentsController::ActiveContinents())
            if (c->Record().Id == continentId)
                return c->gameObject().GetComponent<ContinentEventsController>();
        return nullptr;
    }

    static ActivePassageEventController* PassageController(ActivePassageComponent* passage) {
        // Accepting null lets CurrentController pass on its result when no passage is current.
        if (passage == nullptr) return nullptr;
        platform::Transform* node = passage->transform().Find(ActivePassageEventController::NODE);
        return node != nullptr ? node->gameObject().GetComponent<ActivePassageEventController>()
                               : nullptr;
    }

    static ActivePassageEventController* CurrentController() {
        return PassageController(PassagesManager::CurrentActivePassage());
    }

    // The event controller that runs `e` now, on any built passage.
    static std::string ContinentOf(const GameEvent* e) {
        for (ActivePassageComponent* p : PassagesManager::CreatedPassages()) {
            // The event is matched by address, so once no controller runs it the answer is "?".
            ActivePassageEventController* c = PassageController(p);
            if (c != nullptr && c->RunningEvent() == e && p->GetPassageComponent() != nullptr)
                return p->GetPassageComponent()->Continent()->Record().Id;
        }
        return "?";
    }

    // The controller of the built passage whose event is up, or null.
    static ActivePassageEventController* RunningController() {
        for (ActivePassageComponent* p : PassagesManager::CreatedPassages())
            if (ActivePassageEventController* c = PassageController(p); c && c->HasRunningEvent())
                return c;
        return nullptr;
    }

    template <class T>
    static T* Running() {
        // Null means either that no event is up or that its created object is not a T.
        ActivePassageEventController* c = RunningController();
        return c != nullptr ? dynamic_cast<T*>(c->CreatedObject()) : nullptr;
    }

    // Money changes of exactly `amount` since `from` (an index into moneyDeltas).
    int Payments(double amount, std::size_t from = 0) const {
        int n = 0;
        // The tolerance grows with the amount, as rounding in a double does: 1e-9 up to 1, and
        // 0.002 for 2,000,000. Pass an earlier moneyDeltas.size() as from to count only later
        // payments.
        for (std::size_t i = from; i < moneyDeltas.size(); ++i)
            if (std::abs(moneyDeltas[i] - amount) <= 1e-9 * std::max(1.0, amount)) ++n;
        return n;
    }
    // What the box's plain claim pays: its reward over its video multiplier.
    static double PlainClaim(PanelIds box) {
        Modules::UI::UI* ui = Modules::UI::UI::Instance();
        platform::GameObject* o = ui != nullptr ? ui->PanelObject(ToInt(box)) : nullptr;
        auto* screen = o != nullptr ? o->GetComponent<SoftBoxScreen>() : nullptr;
        // A reward of 500 gives 100; -1 stands for a missing UI, panel or screen component.
        return screen != nullptr ? screen->RewardValue() / 5.0 : -1.0;
    }

    // One entry per change notification, in order; spending gives a negative value.
    std::vector<double> moneyDeltas;
    double lastMoney = 0.0;
    std::vector<Logged> started;
    std::vector<Logged> ended;
};

} // namespace eventgame
