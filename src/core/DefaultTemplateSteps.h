// The general-purpose sequence steps the loading sequence is authored from: scene loads and
// unloads, waits, switching objects on or off, and waiting for privacy consent. Each is read from
// content by its "$type" name ("DefaultTemplate.LoadScene", ...), fields without the underscore.
#pragma once

#include "core/ISequence.h"
#include "platform/content_json.h"
#include "platform/scene.h"

#include <memory>
#include <string>
#include <vector>

namespace DefaultTemplate {

// Loads `_scene` additively and makes the newly loaded copy the active scene.
class LoadScene : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.LoadScene"; }

    std::string _scene;
    std::shared_ptr<platform::AsyncOperation> _asyncOperation;
};

// Loads `_scene` additively; the active scene stays as it was.
class LoadSceneAsync : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.LoadSceneAsync"; }

    std::string _scene;
    std::shared_ptr<platform::AsyncOperation> _asyncOperation;
};

// Starts unloading `_scene` and ends after one frame, without waiting for the unload.
class UnLoadSceneAsync : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.UnLoadSceneAsync"; }

    std::string _scene;
};

// Waits `_time` whole seconds of scaled game time (0 still yields once).
class WaitForSecond : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.WaitForSecond"; }

    int _time = 0;
};

class WaitOneFrame : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.WaitOneFrame"; }
};

// Sets every object of `_objects` active or inactive, in array order, then waits one frame.
// Objects are named by their path ("Canvas/Logo") in the scene that plays the sequence.
class SetActiveObject : public ISequence {
public:
    void Init() override {}
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.SetActiveObject"; }

    std::vector<std::string> _objects;
    bool _setActive = false;
    // The scene whose objects `_objects` names; set by the player before Init.
    platform::Scene* _ownerScene = nullptr;
};

// Shows the consent view unless consent was given on an earlier launch, then waits until the
// "PrivacyPolicy" preference is 1.
class ShowPrivacyPolicy : public ISequence {
public:
    void Init() override;
    platform::Routine Do() override;
    std::string TypeName() const override { return "DefaultTemplate.ShowPrivacyPolicy"; }

    std::string _privacyPolicy; // path of the object holding the PrivacyPolicyComponent
    platform::Scene* _ownerScene = nullptr;
};

// Registers every step above with the content type registry (idempotent).
void RegisterSteps();

} // namespace DefaultTemplate
