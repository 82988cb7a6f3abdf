// A headless game with upgrade items on house screens: the idle fixture content, an event system,
// the panel manager over Main, a pier screen and a crew screen, the advertising stand-in, and item
// rows whose buttons (locked, buy, upgrade, evolve-step upgrade, evolve, max) share one spot, so a
// tap at the row lands on whichever face shows. A money watch fails the test as soon as the
// balance goes below zero.
#pragma once

#include "core/Saves.h"
#include "economy/Purchases.h"
#include "passages/CrewMemberDataController.h"
#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuyTransport.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolveCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonEvolveTransport.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonLocked.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonMax.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgradeCrew.h"
#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgradeTransport.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"
#include "tutorial/ImproveButtonsController.h"
#include "ui/GUILighthouseItem.h"
#include "ui/GUIScreen.h"
#include "ui/GUITransportItem.h"
#include "ui/UI.h"
#include "ui/UiAnimator.h"

#include <memory>
#include <string>
#include <vector>

namespace itemtest {

// A stand-in for any upgradable object: stages at the given levels, price 100 × (level + 1) ×
// the contract's factor, so every level has its own price.
class FakeUpgradeble : public IUpgradebleController {
public:
    // Each number in stages becomes one stage entry with blank texts, in the order given. By
    // default there is a single stage at level 1.
    FakeUpgradeble(std::string id, int level, int maxLevel, std::vector<int> stages = {1})
        : level(level), maxLevel(maxLevel), _id(std::move(id)) {
        for (int s : stages) _stages._upgradebleInfos.push_back(UpgradebleInfo{s, "", "", ""});
    }
    const std::string& ObjectID() const override { return _id; }
    std::string CurrentIcon() const override { return "icon"; }
    // Levels 0 and 1 both give 1.0, and each further level adds 0.1, so level 3 gives 1.2.
    double Profit() const override { return level <= 0 ? 1.0 : 1.0 + 0.1 * (level - 1); }
    int ElolveLevel() const override { return _stages.StagesReached(level); }
    int CurrentLevel() const override { return level; }
    int ContinentLevelToUnlock() const override { return unlock; }
    int MaxLevel() const override { return maxLevel; }
    const UpgradebleInfo* NextUpgradeInfo() const override {
        return _stages.GetNextInfoSettings(level);
    }
    const UpgradebleInfo* CurrentUpgradeInfo() const override {
        return _stages.GetInfoByLevel(level);
    }
    // True when the very next upgrade lands on a stage: with a stage at 10 it holds at level 9 but
    // not at 8. Past the last stage there is no next entry, and the null check makes it false.
    bool IsEvolve() const override {
        const UpgradebleInfo* next = NextUpgradeInfo();
        return next != nullptr && next->Level == level + 1;
    }
    // Level 0 is tested first, so a stage at level 1 does not turn the purchase price into an
    // evolve price. An ordinary step at level 4 costs 100 * 5 = 500 times the base multiplier.
    double Price() const override {
        const double f = level == 0   ? BUY_PRICE_MULTIPLIER
                         : IsEvolve() ? EVOLVE_PRICE_MULTIPLIER
                                      : BASE_PRICE_MULTIPLIER;
        return 100.0 * (level + 1) * f;
    }
    // The level changes before the event is raised, so listeners already read the new level and
    // price. Neither the cap nor the balance is looked at here; that is left to the caller.
    void Upgrade() override {
        ++level;
        OnUpgraded.Raise(this);
    }

    platform::Event<FakeUpgradeble*> OnUpgraded;
    // Public so that a test can put the object at a level directly; doing so raises no OnUpgraded
    // event.
    int level;
    int maxLevel;
    int unlock = 0;

private:
    std::string _id;
    UpgradebleSettings _stages;
};

// Selects the item component and the button classes that AddItem puts on a row. Lighthouse rows
// use the plain button classes, while the other two kinds have their own subclasses.
enum class Kind { Transport, Crew, Lighthouse };

// Handles to the nodes of one row, filled in by AddItem. They are plain pointers into the scene
// and own nothing, so a view must not be used once the game has been torn down.
struct ItemView {
    std::string path;
    GUIUpgradebleItem* item = nullptr;
    GUIUpgradebleItemButtonLocked* locked = nullptr;
    GUIUpgradebleItemButtonBuy* buy = nullptr;
    GUIUpgradebleItemButtonUpgrade* upgrade = nullptr;
    // Stays null, like its label, unless the row was built with upgradeEvolveFace.
    GUIUpgradebleItemButtonUpgrade* upgradeEvolve = nullptr;
    GUIUpgradebleItemButtonEvolve* evolve = nullptr;
    GUIUpgradebleItemButtonMax* max = nullptr;
    platform::ui::Text* lockedLabel = nullptr;
    platform::ui::Text* buyLabel = nullptr;
    platform::ui::Text* upgradeLabel = nullptr;
    platform::ui::Text* upgradeEvolveLabel = nullptr;
    platform::ui::Text* evolveLabel = nullptr;
    // Set for transport rows only; the other kinds have no progress text and leave it null.
    platform::ui::Text* progressLabel = nullptr;
    platform::ui::Text* profitLabel = nullptr;
    platform::GameObject* videoRoot = nullptr;
    platform::GameObject* softRoot = nullptr;

    // The faces that show, in a fixed order, e.g. "Upgrade".
    std::string Faces() const {
        std::string out;
        // Joins the names of active faces with a plus sign, so two showing at once read as
        // "Upgrade+Evolve" and a comparison with a single name fails. Faces that were never built
        // are skipped.
        auto add = [&](const platform::Component* c, const char* name) {
            if (c != nullptr && c->gameObject().activeSelf())
                out += out.empty() ? name : std::string("+") + name;
        };
        add(locked, "Locked");
        add(buy, "Buy");
        add(upgrade, "Upgrade");
        add(upgradeEvolve, "UpgradeEvolve");
        add(evolve, "Evolve");
        add(max, "Max");
        return out;
    }
    // Every button that can spend money, whether it shows or not.
    std::vector<IGUIUpgradebleItemButton*> Purchases() const {
        // AddItem always creates the first three; the extra upgrade face is added only if it
        // exists, so callers can use every entry without a null check.
        std::vector<IGUIUpgradebleItemButton*> out{buy, upgrade, evolve};
        if (upgradeEvolve != nullptr) out.push_back(upgradeEvolve);
        return out;
    }
};

struct ItemOptions {
    Kind kind = Kind::Transport;
    // An extra upgrade face for evolve steps (the plain one then hides on them).
    bool upgradeEvolveFace = false;
    // An evolve-slot keeper next to the evolve button.
    bool keeper = false;
};

class ItemWorld : public idletest::IdleTest {
protected:
    // Builds from the outside in: the game first, then the canvas, then the screens under it, and
    // last the panel manager, which takes the finished screens when it is constructed.
    void SetUp() override {
        IdleTest::SetUp();
        platform::ui::ScreenInfo::Reset();
        // The outcome is static and would outlive this test, which is why TearDown clears it
        // again.
        QuaveloAdvertising::AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
        StartGame(false);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        platform::GameObject::Create("Ads")->AddComponent<QuaveloAdvertising::AdvertisingManager>();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        main = Screen("Main", Modules::UI::PanelIds::Main);
        pier = Screen("Pier", Modules::UI::PanelIds::PassageHousePier);
        crewScreen = Screen("Crew", Modules::UI::PanelIds::CrewScreen);
        Modules::UI::UI::Setup setup;
        setup.canvasPanels = {main, pier, crewScreen};
        ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));
        // Checked on every change rather than at the end, so a balance that dips below zero and
        // recovers within one action still fails.
        Money().OnMoneyAmountChanged.Add(this, "never negative", [](const double& m) {
            EXPECT_GE(m, 0.0) << "the balance went below zero";
        });
        MakeCrewSettings();
        game->Frames(2);
    }

    // The game goes before the crew controller, because item rows in the scene may still point to
    // it. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        QuaveloAdvertising::AdvertisingManager::SetOutcome(std::nullopt);
        game.reset();
        crew.reset();
        IdleTest::TearDown();
    }

    platform::GameObject* Screen(const char* name, Modules::UI::PanelIds id) {
        auto* o = platform::GameObject::Create(name, canvas->transform());
        o->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        o->AddComponent<Modules::UI::GUIScreen>(Modules::UI::ToInt(id));
        return o;
    }

    // Sets up a cashier at level 0 whose controller belongs to the fixture and not to the running
    // passage. Settings and record are filled in completely before the controller is built from
    // them.
    void MakeCrewSettings() {
        crewSettings._crewMemberId = CrewIds::CASHIER;
        crewSettings._maxUpgradeLevel = 30;
        crewSettings._levelsToEvolve = 10;
        auto curve = std::make_shared<PassagePriceSettings>();
        curve->_basePrice = 25;
        curve->_basePriceCoeff = 1.4;
        crewSettings._generalUpgradePriceSettings._startLevelCoeffIndex = 1;
        crewSettings._generalUpgradePriceSettings._passagePriceSettings = curve;
        crewRecord = CrewMember(CrewIds::CASHIER, 0);
        crew =
            std::make_unique<CrewMemberDataController>("passage_1", crewRecord, crewSettings, 1.0);
    }

    static platform::ui::Text* Label(platform::GameObject* parent, const char* name) {
        auto* o = platform::GameObject::Create(name, parent->transform());
        o->AddComponent<platform::ui::RectTransform>();
        auto* t = o->AddComponent<platform::ui::Text>();
        // Text must not catch the pointer; otherwise a tap in the middle of a face would hit the
        // label instead of the button under it.
        t->raycastTarget = false;
        return t;
    }

    // A face: a clickable node filling the row, with a price (or level) label.
    template <class T>
    static T* Face(platform::GameObject* row, const char* name, platform::ui::Text** label) {
        // The Image gives the node something for the pointer to hit. The face component T is added
        // last, so the button and the label already exist when it is attached.
        auto* o = platform::GameObject::Create(name, row->transform());
        o->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        o->AddComponent<platform::ui::Image>();
        o->AddComponent<platform::ui::Button>();
        if (label != nullptr) *label = Label(o, "Label");
        return o->AddComponent<T>();
    }

    // Builds a complete row under the given screen and returns its handles. It binds no data: the
    // item still needs a controller before its faces mean anything.
    ItemView AddItem(platform::GameObject* screen, const char* name, float y,
                     ItemOptions opt = {}) {
        ItemView v;
        auto* row = platform::GameObject::Create(name, screen->transform());
        auto* rt = row->AddComponent<platform::ui::RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // y is measured from the centre of the screen. Rows are 150 high, so two on the same
        // screen need y values at least 150 apart, or a tap on one could land on the other.
        rt->SetAnchoredPosition({0.0f, y});
        rt->SetSizeDelta({500.0f, 150.0f});
        // Has to match the real node names, since Tap finds the row through this path, for example
        // "Canvas/Pier/Row" for a row called Row.
        v.path = std::string("Canvas/") + screen->name() + "/" + name;
        v.profitLabel = Label(row, "Profit");
        // Transport and lighthouse items get the profit label wired in. Crew rows use the plain
        // item, so their label exists but is not connected to it.
        if (opt.kind == Kind::Transport) {
            auto* item = row->AddComponent<GUITransportItem>();
            item->_profitLabel = v.profitLabel;
            v.item = item;
        } else if (opt.kind == Kind::Lighthouse) {
            auto* item = row->AddComponent<GUILighthouseItem>();
            item->_profitLabel = v.profitLabel;
            v.item = item;
        } else {
            v.item = row->AddComponent<GUIUpgradebleItem>();
        }
        v.locked = Face<GUIUpgradebleItemButtonLocked>(row, "Locked", &v.lockedLabel);
        v.locked->_lvlLabel = v.lockedLabel;
        if (opt.kind == Kind::Transport)
            v.buy = Face<GUIUpgradebleItemButtonBuyTransport>(row, "Buy", &v.buyLabel);
        else if (opt.kind == Kind::Crew)
            v.buy = Face<GUIUpgradebleItemButtonBuyCrew>(row, "Buy", &v.buyLabel);
        else
            v.buy = Face<GUIUpgradebleItemButtonBuy>(row, "Buy", &v.buyLabel);
        v.buy->_labelsBuyPrice = {v.buyLabel};
        // Makes one upgrade face of the right class for the row's kind. Face writes the new label
        // through the pointer, so *label is valid by the time it goes into the price list.
        auto upgradeFace = [&](const char* faceName, platform::ui::Text** label) {
            GUIUpgradebleItemButtonUpgrade* u = nullptr;
            if (opt.kind == Kind::Transport) {
                auto* t = Face<GUIUpgradebleItemButtonUpgradeTransport>(row, faceName, label);
                t->_labelUpgradeProgress = Label(&t->gameObject(), "Progress");
                // Keeps the first progress label, which belongs to the plain Upgrade face; a
                // second face has its own but does not replace it here.
                if (v.progressLabel == nullptr) v.progressLabel = t->_labelUpgradeProgress;
                u = t;
            } else if (opt.kind == Kind::Crew) {
                u = Face<GUIUpgradebleItemButtonUpgradeCrew>(row, faceName, label);
            } else {
                u = Face<GUIUpgradebleItemButtonUpgrade>(row, faceName, label);
            }
            u->_labelsUpgradePrice = {*label};
            return u;
        };
        v.upgrade = upgradeFace("Upgrade", &v.upgradeLabel);
        // Set on every row, with or without the extra face, so on an evolve step the plain face
        // gives up the shared spot.
        v.upgrade->_disableIfEvolve = true;
        if (opt.upgradeEvolveFace) {
            v.upgradeEvolve = upgradeFace("UpgradeEvolve", &v.upgradeEvolveLabel);
            // The opposite condition to the plain face, so the two upgrade faces take turns and do
            // not cover each other.
            v.upgradeEvolve->_disableIfNotEvolve = true;
            v.upgradeEvolve->_closeWindowIfEvolve = true;
        }
        if (opt.kind == Kind::Transport)
            v.evolve = Face<GUIUpgradebleItemButtonEvolveTransport>(row, "Evolve", &v.evolveLabel);
        else if (opt.kind == Kind::Crew)
            v.evolve = Face<GUIUpgradebleItemButtonEvolveCrew>(row, "Evolve", &v.evolveLabel);
        else
            v.evolve = Face<GUIUpgradebleItemButtonEvolve>(row, "Evolve", &v.evolveLabel);
        v.evolve->_priceLabel = v.evolveLabel;
        // Empty nodes without any graphic: they let a test see which way of paying the evolve
        // button offers, and they cannot intercept the tap meant for it.
        v.softRoot = platform::GameObject::Create("Soft", v.evolve->gameObject().transform());
        v.videoRoot = platform::GameObject::Create("Video", v.evolve->gameObject().transform());
        v.evolve->_softCurrencyRoot = v.softRoot;
        v.evolve->_videoRoot = v.videoRoot;
        // Added once the evolve button has its label and both roots, so the keeper finds a fully
        // wired button beside it.
        if (opt.keeper) v.evolve->gameObject().AddComponent<ImproveButtonsController>();
        v.max = Face<GUIUpgradebleItemButtonMax>(row, "Max", nullptr);
        return v;
    }

public:
    // Returns the controller that holds the balance, not the amount. It is looked up on each call,
    // so no reference is kept here across a continent reset.
    ContinentDataController& Money() { return game->Continent().ContinentDataController(); }
    PassageComponent& Passage() { return game->Passage(0, 0); }
    // The result is dereferenced at once, so the id must belong to the first passage of the
    // fixture content.
    TransportDataController& Vehicle(const char* id) { return *Passage().GetTransportDataById(id); }
    // Runs two frames after the switch so that the panel change can take effect before the caller
    // taps or checks anything.
    void Open(Modules::UI::PanelIds id) {
        ui->Open(id);
        game->Frames(2);
    }
    // Only ever raises the level, one step at a time; a target at or below the current level does
    // nothing. It runs no frame afterwards.
    void LevelTo(int level) {
        while (game->Continent().Record().Level < level) Money().LvlUp();
    }
    // Aims at the row and not at a particular button, so what happens depends on the face showing
    // there, just as for a player.
    static void Tap(const ItemView& v) { testsupport::TapNode(v.path); }
    void ResetContinent() { Purchases::Reset(*game->controller, game->Continent(), 0.0); }

    platform::GameObject* canvas = nullptr;
    platform::GameObject* main = nullptr;
    platform::GameObject* pier = nullptr;
    platform::GameObject* crewScreen = nullptr;
    Modules::UI::UI* ui = nullptr;
    // These three are declared in this order on purpose: members are destroyed in reverse, so the
    // controller goes before the record and the settings it was built from.
    CrewMemberSettingsCashier crewSettings;
    CrewMember crewRecord;
    std::unique_ptr<CrewMemberDataController> crew;
};

} // namespace itemtest
