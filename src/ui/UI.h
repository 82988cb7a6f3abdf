// UI: the panel manager. It keeps the history of opened panels (at most one shown, no id twice),
// opens panels by id from the scene's canvas panels or from templates, hands them data, makes
// single panels outside the history, and fades a full-screen black image for camera jumps.
// Panels are held by checked handles, so a destroyed panel can never be reached again.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "ui/IDataProvider.h"
#include "ui/IPanel.h"
#include "ui/PanelIds.h"

#include <functional>
#include <vector>

namespace platform {
class GameObject;
class Template;
namespace ui {
class Image;
}
} // namespace platform

namespace Modules::UI {

class UI : public platform::Component {
public:
    struct PanelTemplate {
        int id = 0;
        const platform::Template* source = nullptr;
    };
    struct Setup {
        int initPanelId = ToInt(PanelIds::Main);
        std::vector<platform::GameObject*> canvasPanels;
        std::vector<PanelTemplate> templates;
        platform::ui::Image* fadeImage = nullptr;
    };

    UI() = default;
    explicit UI(Setup setup) : _setup(std::move(setup)) {}

    // The registered manager, or null.
    static UI* Instance();

    void Open(int id, const IDataProvider* dataProvider = nullptr);
    void Open(PanelIds id, const IDataProvider* dataProvider = nullptr) {
        Open(ToInt(id), dataProvider);
    }
    void Back();
    void HideActive();
    // A fresh copy outside the history; null (logged) when no template carries the id.
    IPanel* CreateSinglePanel(int id, const IDataProvider* dataProvider = nullptr);
    IPanel* CreateSinglePanel(PanelIds id, const IDataProvider* dataProvider = nullptr) {
        return CreateSinglePanel(ToInt(id), dataProvider);
    }

    void Fade(float duration, std::function<void()> onComplete = {});
    void UnFade(float duration, std::function<void()> onComplete = {});

    int CurrentPanelId() const;
    // The object of a live panel with this id, or null.
    platform::GameObject* PanelObject(int id) const;
    // The history from bottom to top (live panels only).
    std::vector<int> HistoryIds() const;
    platform::GameObject* FadeObject() const;

    platform::Event<int> OnPanelChanged;
    platform::Event<int> OnPanelHide;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Hiding {
        platform::Ref<IPanel> panel;
        platform::RoutineHandle routine;
    };

    void Initialize();
    void OpenPanel(int id, const IDataProvider* dataProvider);
    IPanel* FindPanel(int id);
    platform::Routine HidePanel(platform::Ref<IPanel> panel);
    void StartHide(IPanel& panel);
    IPanel* InstantiatePanel(int id);
    void SetPanelActive(IPanel& panel);
    bool HasTemplate(int id) const;
    IPanel* KnownPanel(int id) const;
    void Prune();
    void CancelHide(IPanel& panel);
    void StartFade(platform::Color from, platform::Color to, float duration,
                   std::function<void()> onComplete);
    platform::Routine FadeRoutine(platform::Color from, platform::Color to, float duration,
                                  std::function<void()> onComplete);
    void SetFadeColor(platform::Color c);

    Setup _setup;
    platform::Ref<platform::Component> _canvas;
    std::vector<platform::Ref<IPanel>> _stack;
    std::vector<platform::Ref<IPanel>> _panels;
    std::vector<Hiding> _hiding;
    platform::RoutineHandle _fade;
    bool _initialized = false;
};

} // namespace Modules::UI
