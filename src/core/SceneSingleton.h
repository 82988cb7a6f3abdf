// Base of scene components reached from everywhere through T::Instance(). The latest created
// instance registers itself; Instance() makes a fresh one in the active scene when nothing live
// is registered (say after the scene that held it was unloaded).
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/object.h"

template <class T>
class SceneSingleton : public platform::Component {
public:
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        platform::GameObject* holder = platform::GameObject::Create("SceneSingleton");
        T* created = holder->AddComponent<T>();
        // A stand-alone holder is named after its component class.
        holder->SetName(created->TypeName());
        return created;
    }

    // The registered instance without creating one; null when none is live.
    static T* InstanceIfAlive() { return _instance.Get(); }

protected:
    void OnCreated() override { _instance = platform::Ref<T>(static_cast<T*>(this)); }

private:
    static inline platform::Ref<T> _instance;
};
