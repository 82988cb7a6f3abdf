// Weak, generation-checked references to engine objects. Every Object owns a slot in one
// process-wide table; destroying the object bumps the slot's generation, so a Ref<T> taken
// earlier reads null from then on instead of dangling.
#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

namespace detail {
// Slot 0 is never handed out, so a default Ref (slot 0, generation 0) is always null.
std::uint32_t AcquireHandleSlot(std::uint32_t& generation);
void ReleaseHandleSlot(std::uint32_t slot);
bool IsHandleAlive(std::uint32_t slot, std::uint32_t generation);
} // namespace detail

// Base of everything the engine can destroy: game objects and components.
class Object {
public:
    Object() { _slot = detail::AcquireHandleSlot(_generation); }
    virtual ~Object() { Invalidate(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the engine starts tearing the object down.
    bool IsAlive() const { return detail::IsHandleAlive(_slot, _generation); }

    std::uint32_t HandleSlot() const { return _slot; }
    std::uint32_t HandleGeneration() const { return _generation; }

protected:
    // Makes every Ref to this object read null; the memory may still be in use.
    void Invalidate() {
        if (_slot != 0) {
            detail::ReleaseHandleSlot(_slot);
            _slot = 0;
        }
    }

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // Any Object-derived pointer.
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* target) {
        if (target != nullptr) {
            _target = target;
            _slot = target->HandleSlot();
            _generation = target->HandleGeneration();
        }
    }

    // An interface pointer (say IPoolable*) whose lifetime is that of `owner`.
    Ref(const Object* owner, T* target) {
        if (owner != nullptr && target != nullptr) {
            _target = target;
            _slot = owner->HandleSlot();
            _generation = owner->HandleGeneration();
        }
    }

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other.RawUnchecked()), _slot(other.Slot()), _generation(other.Generation()) {}

    T* Get() const {
        return _target != nullptr && detail::IsHandleAlive(_slot, _generation) ? _target : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { *this = Ref(); }

    // Same target, or both null (a destroyed target compares equal to null).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    T* RawUnchecked() const { return _target; }
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

private:
    T* _target = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

} // namespace platform
