// Route lookup by id in a passage scene: the first route of that name, hidden ones included,
// and none for an id no route carries.
#include "crowds/DestinationsRoute.h"
#include "platform/engine.h"
#include "platform/object.h"

#include <gtest/gtest.h>

TEST(DestinationsRoute, FindsTheFirstRouteOfThatIdAnywhereUnderTheScene) {
    platform::Engine engine;
    auto* root = platform::GameObject::Create("passage");
    auto add = [&](const char* name, const char* id, platform::Transform& parent) {
        auto* go = platform::GameObject::Create(name, parent);
        auto* route = go->AddComponent<DestinationsRoute>();
        route->_routeId = id;
        return route;
    };
    add("exit", "hangar_exit", root->transform());
    auto* group = platform::GameObject::Create("routes", root->transform());
    group->SetActive(false);
    DestinationsRoute* heli = add("heli", "helicopter_route", group->transform());
    add("heli_2", "helicopter_route", root->transform());
    EXPECT_EQ(DestinationsRoute::Find(*root, "helicopter_route"), heli);
    EXPECT_EQ(DestinationsRoute::Find(*root, "nowhere"), nullptr);
}
