// InfoBarPanel: the bar over every map. It shows itself when the game has started, covers the
// screen while a continent map is built, and switches between its continent and world-map parts
// as those scenes load.
#pragma once

#include "platform/handle.h"
#include "ui/GUIScreen.h"

namespace platform {
class Scene;
}

class InfoBarPanel : public Modules::UI::GUIScreen {
public:
    struct Parts {
        platform::GameObject* root = nullptr;
        platform::GameObject* continentRoot = nullptr;
        platform::GameObject* worldRoot = nullptr;
        platform::GameObject* fadeObject = nullptr;
    };

    InfoBarPanel() = default;
    explicit InfoBarPanel(Parts parts);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStarted();
    void OnBeforeCreateContinentMap();
    void OnSceneLoaded(platform::Scene* const& scene);
    static void Show(const platform::Ref<platform::GameObject>& o, bool on);

    platform::Ref<platform::GameObject> _root;
    platform::Ref<platform::GameObject> _continentRoot;
    platform::Ref<platform::GameObject> _worldRoot;
    platform::Ref<platform::GameObject> _fadeObject;
};
