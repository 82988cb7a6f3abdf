// Prefab registration of the services' components.
#include "services/views/ServicesComponentTypes.h"

#include "platform/assets.h"
#include "platform/ui/prefab.h"
#include "platform/ui/text.h"
#include "services/PrivacyPolicyComponent.h"
#include "services/views/ConsentButtons.h"
#include "services/views/DebugRemoteValue.h"
#include "services/views/RewardedAdsAbilityControl.h"

namespace Quavelo {
using platform::ContentReader;
using platform::GameObject;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;
using platform::ui::RegisterPlain;

// Ties component names from prefab content to code that builds them. A call registers one factory
// per name, so it has to run before a prefab naming one of these components is built. The
// factories written out here add the component to the object, copy plain values from the content
// reader and resolve links to other nodes or components through the prefab context. The accept
// button has nothing to read and uses the plain registration.
void RegisterServicesComponentTypes() {
    PrefabComponents::Register("PrivacyPolicyComponent",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& c) {
                                   auto* view = n.AddComponent<PrivacyPolicyComponent>();
                                   // An unresolved `_privacy` leaves the view's own initial
                                   // reference in place instead of storing a null one.
                                   if (GameObject* privacy = c.Node(f, "_privacy"))
                                       view->_privacy = platform::Ref<GameObject>(privacy);
                               });
    RegisterPlain<DefaultTemplate::AcceptPrivacyPolicyButton>("AcceptPrivacyPolicyButton");
    PrefabComponents::Register(
        "OpenPrivacyPolicyButton", [](GameObject& n, const ContentReader& f, const PrefabContext&) {
            auto* button = n.AddComponent<DefaultTemplate::OpenPrivacyPolicyButton>();
            f.Field("_urlAndroid", button->_urlAndroid);
            f.Optional("_urlIos", button->_urlIos);
        });
    PrefabComponents::Register("DebugRemoteValue", [](GameObject& n, const ContentReader& f,
                                                      const PrefabContext& c) {
        std::string settings;
        // Stands when the prefab gives no `_stringFormat`; it must be set before the optional
        // read, which overwrites it.
        std::string format = "{0} {1}";
        f.Field("_settings", settings);
        f.Optional("_stringFormat", format);
        auto asset = platform::Assets::Load<QuaveloAnalytics::GameAnalyticsRemoteConfig>(settings);
        n.AddComponent<QuaveloAnalytics::DebugRemoteValue>(
            *asset, c.Component<platform::ui::Text>(f, "_label"), format);
    });
    PrefabComponents::Register("RewardedAdsAbilityControl",
                               [](GameObject& n, const ContentReader& f, const PrefabContext& c) {
                                   // The constructor just stores both pointers, so a node that
                                   // does not resolve arrives in the component as null.
                                   n.AddComponent<RewardedAdsAbilityControl>(
                                       c.Node(f, "_adsIcon"), c.Node(f, "_indicator"));
                               });
}

} // namespace Quavelo
