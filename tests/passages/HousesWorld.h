// The running game on the shipped content with its panel manager, for the house tests: the map
// of continent_1 with the house buildings of passage_1, helpers to reach a house and its props,
// set money and levels, and tap a prop the way its touch detector does.
#pragma once

#include "MapGameHarness.h"
#include "economy/ContinentDataController.h"
#include "passages/ActiveHouseBaseComponent.h"
#include "passages/ActiveLighthouseComponent.h"
#include "passages/PassageHouseDataController.h"
#include "passages/PassageLightHouseDataController.h"
#include "passages/house_screens/HouseObjectBought.h"
#include "passages/house_screens/HouseObjectLocked.h"
#include "passages/house_screens/HouseObjectNotification.h"
#include "passages/house_screens/HouseObjectUnlocked.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/world_label.h"
#include "support/UiDriver.h"
#include "ui/GameUi.h"
#include "ui/TouchDetecter3D.h"
#include "ui/UI.h"

namespace housetest {

inline constexpr const char* PASSAGE = "passage_1";

class HousesWorld : public maptest::MapGameTest {
protected:
    void SetUp() override {
        MapGameTest::SetUp();
        platform::SceneManager::Register("MapMain", [](platform::Scene& scene) {
            platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
            platform::GameObject::Create("ContinentsController", scene)
                ->AddComponent<ContinentsController>();
            Quavelo::BuildGameUi(scene);
        });
        SkipTutorials();
        StartGame();
    }

    ActiveHouseBaseComponent* House(const std::string& id) const {
        ActivePassageComponent* scene = Scene(PASSAGE);
        if (scene == nullptr) return nullptr;
        for (auto* h : scene->gameObject().GetComponentsInChildren<ActiveHouseBaseComponent>(true))
            if (h->PassageHouseID() == id) return h;
        return nullptr;
    }
    template <class T>
    static T* Prop(ActiveHouseBaseComponent& house) {
        return house.gameObject().GetComponentInChildren<T>(true);
    }
    static bool Shown(const platform::Component* c) {
        return c != nullptr && c->gameObject().activeSelf();
    }
    static std::string LabelOf(const HouseObjectLocked& p) { return std::string(p._label->text()); }
    static std::string LabelOf(const HouseObjectUnlocked& p) {
        return std::string(p._priceLabel->text());
    }
    // A tap as the scene's touch chain delivers it.
    static void TapTouch(TouchDetecter3D* touch) {
        ASSERT_NE(touch, nullptr);
        touch->OnClick.Raise(platform::ui::PointerEventData{});
    }

    ContinentDataController& Data() const { return Continent().ContinentDataController(); }
    void SetMoney(double money) { Data().SetMoney(money); }
    void ReachLevel(int level) {
        while (Continent().Record().Level < level) Data().LvlUp();
        engine->RunFrame();
    }
    PassageHouseDataController& HouseData(const std::string& id) const {
        return *Runtime(PASSAGE).GetPassageHouseById(id)->Controller;
    }
    PassageLightHouseDataController& LighthouseData() const {
        return *Runtime(PASSAGE).LighthouseDataController();
    }
    // The open screen of type T on the game canvas, or null.
    template <class T>
    static T* OpenScreen() {
        platform::GameObject* canvas = testsupport::Node("Canvas");
        return canvas != nullptr ? canvas->GetComponentInChildren<T>(false) : nullptr;
    }
    static int CurrentPanel() { return Modules::UI::UI::Instance()->CurrentPanelId(); }
};

} // namespace housetest
