// A tutorial highlight's handle for the one-hand-at-a-time rule: it registers while enabled and
// lets the rule switch its image (a hand on the canvas) or its renderer (a highlight in the scene).
#pragma once

#include "platform/component.h"
#include "tutorial/IRendererTutorial.h"

namespace platform::ui {
class Image;
}

namespace Quavelo {

// Shared registration: on enable it asks for its turn, on disable it leaves and draws for
// itself again.
class RendererTutorialComponent : public platform::Component, public IRendererTutorial {
public:
    explicit RendererTutorialComponent(bool yieldsToOthers) : _yields(yieldsToOthers) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    bool YieldsToOthers() const override { return _yields; }
    // Whether the rule lets it draw now.
    bool Allowed() const { return _allowed; }
    void EnableRenderer(bool enabled) override;

protected:
    virtual void SetRendererEnabled(bool enabled) = 0;

private:
    bool _yields;
    bool _allowed = true;
    bool _registered = false;
};

// A hand image; its pointer still hides it while the target is not on screen.
class RendererTutorialImageComponent : public RendererTutorialComponent {
public:
    explicit RendererTutorialImageComponent(platform::ui::Image* image, bool yieldsToOthers = false)
        : RendererTutorialComponent(yieldsToOthers), _image(image) {}

protected:
    void SetRendererEnabled(bool enabled) override;

private:
    platform::ui::Image* _image;
};

// A highlight drawn in the scene (a mesh or a sprite renderer). With `ownerEnables` the rule
// only switches it off, and its owner (a hand that knows whether its target is on screen)
// switches it on.
class RendererTutorialMeshComponent : public RendererTutorialComponent {
public:
    explicit RendererTutorialMeshComponent(platform::Component* renderer,
                                           bool yieldsToOthers = false, bool ownerEnables = false)
        : RendererTutorialComponent(yieldsToOthers),
          _renderer(renderer),
          _ownerEnables(ownerEnables) {}

protected:
    void SetRendererEnabled(bool enabled) override;

private:
    platform::Component* _renderer;
    bool _ownerEnables;
};

} // namespace Quavelo
