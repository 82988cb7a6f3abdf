// Scenes and the scene manager. Scenes are registered by name with a builder that creates their
// objects; loads are always additive and, sync or async, complete at the end of the frame they
// were asked for (see engine.h). Objects kept across scene loads live in a scene of their own.
#pragma once

#include "platform/event.h"
#include "platform/handle.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Scene;
namespace detail {
struct Lifecycle;
}

class Scene : public Object {
    struct Key {};

public:
    Scene(Key, std::string name, int handle);
    ~Scene() override;

    const std::string& name() const { return _name; }
    // Distinct for every loaded copy, even of one registered scene.
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    bool IsUnloadRequested() const { return _unloadRequested; }

    std::vector<GameObject*> GetRootGameObjects() const;
    // Every live object of the scene, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend struct detail::Lifecycle;

    std::string _name;
    int _handle;
    bool _loaded = false;
    bool _unloadRequested = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

// Handed out by loads and unloads; done at the end of the frame of the request.
class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    const std::string& sceneName() const { return _sceneName; }
    // The loaded scene once done (null for unloads).
    Scene* scene() const { return _scene.Get(); }

    // The `completed` callbacks: run in add order when the operation finishes; added to a
    // finished operation, a callback runs at once.
    void AddCompleted(Callback callback);

    explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

private:
    friend class SceneManager;
    std::string _sceneName;
    Ref<Scene> _scene;
    std::vector<Callback> _completed;
    bool _done = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A later registration under the same name replaces the builder.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Both load additively. An unregistered name logs an error naming the scene and returns
    // null.
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Unloads the first loaded copy of that name (or that scene); null (and logged) when none.
    static std::shared_ptr<AsyncOperation> UnloadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadScene(Scene& scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    // New objects go to the active scene. The first scene loaded becomes active; when the
    // active scene unloads, the first remaining scene in load order takes over.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // First loaded scene of that name, or null.
    static Scene* GetSceneByName(std::string_view name);
    static std::size_t sceneCount();
    static Scene* GetSceneAt(std::size_t index);

    // Moves a root object (a child: its root) into the scene that is never unloaded.
    static void KeepAcrossSceneLoads(GameObject* object);

    // Raised after a loaded scene's objects had Awake/OnEnable, before `completed`.
    static Event<Scene*> sceneLoaded;

    // Engine use: runs the queued loads and unloads in request order.
    static void ProcessRequests();
    // Engine use: destroys every scene (with OnDisable/OnDestroy) and drops pending requests.
    static void DestroyAll();
    // Engine use: the scene that holds objects made while no scene is loaded.
    static Scene& EnsureActiveScene();
    // The scene a running builder fills, else null.
    static Scene* BuildingScene();

private:
    static Scene& AddScene(std::string name);
};

} // namespace platform
