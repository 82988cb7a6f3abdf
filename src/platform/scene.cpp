// The scene registry, the loaded scenes in load order, the active scene and the queue of load
// and unload requests that the engine runs at the end of each frame.
#include "platform/scene.h"

#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/object.h"

#include <map>

namespace platform {

// Queues scene loads and unloads and carries them out in ProcessRequests, so a scene is neither
// built nor destroyed in the middle of the call that asks for it. Each request shares an
// AsyncOperation with its caller, which is marked done and runs its callbacks once the work is
// over. The scene list, the active scene, the keep scene and the queue live in one SceneState. The
// keep scene holds objects that outlast unloads; it can be neither unloaded by request nor made
// active.
Event<Scene*> SceneManager::sceneLoaded;

namespace {

constexpr const char* KEEP_SCENE_NAME = "KeepAcrossSceneLoads";

// A load goes by name and leaves scene empty; an unload goes by scene, as several loaded scenes
// may share a name.
struct Request {
    bool load = true;
    std::string name;
    Ref<Scene> scene;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> registry;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Request> requests;
    std::vector<Scene*> building;
    Ref<Scene> active;
    Ref<Scene> keep;
    int nextHandle = 0;
};

SceneState& State() {
    static SceneState state;
    return state;
}

// Each callback has its own try, so one that throws does not stop the rest. The list must not grow
// during the walk, which is why both callers pass a local vector.
void RunCompleted(AsyncOperation& op, std::vector<AsyncOperation::Callback>& callbacks) {
    for (auto& cb : callbacks) {
        if (!cb) continue;
        try {
            cb(op);
        } catch (...) {
            detail::Lifecycle::ReportException(nullptr, "scene operation callback",
                                               std::current_exception());
        }
    }
}

} // namespace

Scene::Scene(Key, std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects) {
        if (o && o->transform().parent() == nullptr && !o->IsDestroyRequested()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

void AsyncOperation::AddCompleted(Callback callback) {
    if (!callback) return;
    // The list has already been run by the time the operation is done, so a late callback is
    // called at once, before this returns.
    if (_done) {
        std::vector<Callback> one{std::move(callback)};
        RunCompleted(*this, one);
        return;
    }
    _completed.push_back(std::move(callback));
}

void SceneManager::Register(std::string name, Builder builder) {
    // A second registration under a name replaces the first. The builder is looked up when the
    // request runs, so this also affects loads already queued.
    State().registry[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    const auto& r = State().registry;
    return r.find(name) != r.end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name) {
    SceneState& st = State();
    if (!IsRegistered(name)) {
        Log::Errorf("scenes", "cannot load scene '{}': no scene of that name is registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    st.requests.push_back(Request{true, std::string(name), {}, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(std::string_view name) {
    for (auto& s : State().scenes) {
        // Passing over scenes already due to unload lets two calls unload two scenes of the same
        // name, the earlier loaded first.
        if (s->name() == name && !s->_unloadRequested) return UnloadScene(*s);
    }
    Log::Errorf("scenes", "cannot unload scene '{}': it is not loaded", name);
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(Scene& scene) {
    if (!scene.IsAlive() || !scene._loaded || scene._unloadRequested) {
        Log::Errorf("scenes", "cannot unload scene '{}': it is not loaded", scene.name());
        return nullptr;
    }
    if (&scene == State().keep.Get()) {
        Log::Errorf("scenes", "the scene '{}' is only unloaded at quit", scene.name());
        return nullptr;
    }
    // Set at once so a second request is refused; the scene itself stays loaded until
    // ProcessRequests reaches it.
    scene._unloadRequested = true;
    auto op = std::make_shared<AsyncOperation>(scene.name());
    State().requests.push_back(Request{false, scene.name(), Ref<Scene>(&scene), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    return UnloadScene(scene);
}

Scene* SceneManager::GetActiveScene() {
    return State().active.Get();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (scene == nullptr || !scene->IsAlive() || !scene->_loaded || scene == State().keep.Get()) {
        Log::Errorf("scenes", "cannot make scene '{}' active: it is not loaded",
                    scene ? scene->name() : std::string("(null)"));
        return false;
    }
    State().active = Ref<Scene>(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : State().scenes) {
        // The first match in load order wins. A scene still being built is found too, since it
        // joins the list before its builder runs.
        if (s->name() == name && s.get() != State().keep.Get()) return s.get();
    }
    return nullptr;
}

std::size_t SceneManager::sceneCount() {
    return State().scenes.size();
}

Scene* SceneManager::GetSceneAt(std::size_t index) {
    auto& scenes = State().scenes;
    return index < scenes.size() ? scenes[index].get() : nullptr;
}

Scene& SceneManager::AddScene(std::string name) {
    SceneState& st = State();
    // Handles start at 1 and are not reused, even after DestroyAll. The unique_ptr keeps a Scene
    // at its address when the vector grows, so references to it survive further AddScene calls.
    st.scenes.push_back(std::make_unique<Scene>(Scene::Key{}, std::move(name), ++st.nextHandle));
    return *st.scenes.back();
}

void SceneManager::KeepAcrossSceneLoads(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    SceneState& st = State();
    if (!st.keep) {
        Scene& keep = AddScene(KEEP_SCENE_NAME);
        keep._loaded = true;
        st.keep = Ref<Scene>(&keep);
    }
    // A child cannot leave its parent behind, so the whole tree moves with its root.
    GameObject& root = object->transform().root().gameObject();
    if (&root != object) {
        Log::Warningf("scenes", "'{}' is not a root object; keeping its root '{}' instead",
                      object->name(), root.name());
    }
    detail::Lifecycle::MoveToScene(root, *st.keep);
}

Scene& SceneManager::EnsureActiveScene() {
    SceneState& st = State();
    if (Scene* active = st.active.Get()) return *active;
    // This fallback scene counts as loaded straight away; no builder runs and sceneLoaded is not
    // raised.
    Scene& scene = AddScene("Untitled");
    scene._loaded = true;
    st.active = Ref<Scene>(&scene);
    return scene;
}

Scene* SceneManager::BuildingScene() {
    auto& b = State().building;
    return b.empty() ? nullptr : b.back();
}

void SceneManager::ProcessRequests() {
    SceneState& st = State();
    // Requests made while these run (say from OnEnable) complete in this same pass.
    for (std::size_t i = 0; i < st.requests.size(); ++i) {
        // Moved out of the queue because a builder, listener or callback may add requests and
        // reallocate the vector, leaving a reference into it dangling.
        Request req = std::move(st.requests[i]);
        if (req.load) {
            Scene& scene = AddScene(req.name);
            // Done before the build, so the first scene's builder already finds it active.
            if (!st.active) st.active = Ref<Scene>(&scene);
            // A copy, so a builder that registers its own name again does not replace the function
            // while it runs.
            auto builder = st.registry[req.name];
            st.building.push_back(&scene);
            detail::Lifecycle::BeginBuild();
            try {
                builder(scene);
            } catch (...) {
                Log::Errorf("scenes", "building scene '{}' failed", req.name);
                detail::Lifecycle::ReportException(nullptr, "scene builder",
                                                   std::current_exception());
            }
            // Reached after a failed build too, which keeps the stack and the BeginBuild/EndBuild
            // pair balanced. The scene then stays loaded with whatever was built.
            st.building.pop_back();
            scene._loaded = true;
            detail::Lifecycle::EndBuild();
            try {
                sceneLoaded.Raise(&scene);
            } catch (...) {
                detail::Lifecycle::ReportException(nullptr, "sceneLoaded listener",
                                                   std::current_exception());
            }
            req.op->_scene = Ref<Scene>(&scene);
        } else if (Scene* scene = req.scene.Get()) {
            detail::Lifecycle::DestroySceneObjects(*scene);
            scene->_loaded = false;
            auto& scenes = st.scenes;
            for (auto it = scenes.begin(); it != scenes.end(); ++it) {
                if (it->get() == scene) {
                    // Ownership is taken out first so that the Scene is destroyed only after it
                    // has left the list and StructureChanged has been called.
                    std::unique_ptr<Scene> owned = std::move(*it);
                    scenes.erase(it);
                    // Later scenes move up in the walk order.
                    detail::Lifecycle::StructureChanged();
                    owned.reset();
                    break;
                }
            }
            // Counts on the reference reading as empty once its scene is gone. The earliest loaded
            // scene still there takes over, the keep scene excepted; with none left, there is no
            // active scene.
            if (!st.active) {
                for (auto& s : scenes) {
                    if (s.get() != st.keep.Get()) {
                        st.active = Ref<Scene>(s.get());
                        break;
                    }
                }
            }
        }
        // Set before the callbacks run, so one that calls AddCompleted on this operation is served
        // at once. An unload whose scene is already gone completes as well.
        req.op->_done = true;
        std::vector<AsyncOperation::Callback> callbacks;
        callbacks.swap(req.op->_completed);
        RunCompleted(*req.op, callbacks);
    }
    st.requests.clear();
}

void SceneManager::DestroyAll() {
    SceneState& st = State();
    // Operations of dropped requests are not marked done and their callbacks do not run.
    st.requests.clear();
    // Objects of every scene, the keep scene included, are destroyed before the first Scene is
    // freed. Registered builders stay for later loads.
    for (auto& s : st.scenes) detail::Lifecycle::DestroySceneObjects(*s);
    st.scenes.clear();
    detail::Lifecycle::StructureChanged();
    st.active.Reset();
    st.keep.Reset();
    st.building.clear();
}

} // namespace platform
