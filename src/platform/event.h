// Multicast events. A listener list is an immutable snapshot that Add and Remove replace as a
// whole, so a raise walks the list as it was when the raise began: listeners added during a raise
// run from the next raise on, and listeners removed during a raise still run in it.
//
// Listeners are identified for removal by (object, member function) or, for lambdas, by an
// explicit (owner, tag) pair. A listener added twice runs twice; Remove drops the most recently
// added matching entry. A listener's exception propagates to the raiser and skips the rest.
//
// Events are constant-initialised (safe as statics in any translation unit) and raising
// allocates nothing.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(const Args&...)>;

    constexpr Event() noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Member function listener: `event.Add(this, &MyComponent::OnThing)`.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Add(T* object, M method) {
        Listener l;
        l.owner = object;
        l.kind = Kind::Method;
        static_assert(sizeof(M) <= KEY_SIZE, "member pointer too large for listener key");
        std::memcpy(l.key.data(), &method, sizeof(M));
        l.call = [object, method](const Args&... args) { (object->*method)(args...); };
        Insert(std::move(l));
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Remove(T* object, M method) {
        std::array<unsigned char, KEY_SIZE> key{};
        std::memcpy(key.data(), &method, sizeof(M));
        Erase([&](const Listener& l) {
            return l.kind == Kind::Method && l.owner == object && l.key == key;
        });
    }

    // Lambda listener, removable by the same (owner, tag). `tag` must outlive the event
    // entry; string literals are the intended use.
    template <class F>
    void Add(const void* owner, std::string_view tag, F&& fn) {
        Listener l;
        l.owner = owner;
        l.kind = Kind::Tagged;
        l.tag = tag;
        l.call = Callback(std::forward<F>(fn));
        Insert(std::move(l));
    }

    void Remove(const void* owner, std::string_view tag) {
        Erase([&](const Listener& l) {
            return l.kind == Kind::Tagged && l.owner == owner && l.tag == tag;
        });
    }

    // Removes every listener registered by `owner`, whatever its method or tag.
    void RemoveAll(const void* owner) {
        if (!_listeners) return;
        auto next = std::make_shared<std::vector<Listener>>();
        for (const auto& l : *_listeners) {
            if (l.owner != owner) next->push_back(l);
        }
        _listeners = next->empty() ? nullptr : std::move(next);
    }

    void Clear() { _listeners.reset(); }

    void Raise(const Args&... args) const {
        // Holding the snapshot keeps it alive even if a listener replaces the list.
        std::shared_ptr<const std::vector<Listener>> snapshot = _listeners;
        if (!snapshot) return;
        for (const auto& l : *snapshot) l.call(args...);
    }

    std::size_t Count() const { return _listeners ? _listeners->size() : 0; }
    bool HasListeners() const { return Count() > 0; }

private:
    static constexpr std::size_t KEY_SIZE = 16;
    enum class Kind : unsigned char { Method, Tagged };

    struct Listener {
        const void* owner = nullptr;
        Kind kind = Kind::Tagged;
        std::array<unsigned char, KEY_SIZE> key{};
        std::string_view tag;
        Callback call;
    };

    void Insert(Listener l) {
        auto next = _listeners ? std::make_shared<std::vector<Listener>>(*_listeners)
                               : std::make_shared<std::vector<Listener>>();
        next->push_back(std::move(l));
        _listeners = std::move(next);
    }

    template <class Pred>
    void Erase(Pred pred) {
        if (!_listeners) return;
        for (std::size_t i = _listeners->size(); i-- > 0;) {
            if (pred((*_listeners)[i])) {
                auto next = std::make_shared<std::vector<Listener>>(*_listeners);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _listeners = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Listener>> _listeners;
};

} // namespace platform
