// A fixed-size single-producer, single-consumer ring: the frame thread pushes play commands and
// the audio callback pops them. Neither side locks or allocates, so the callback never waits for
// a frame and a frame never waits for the device.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform::audio {

template <class T, std::size_t N>
class CommandQueue {
    static_assert((N & (N - 1)) == 0, "capacity must be a power of two");

public:
    // Producer side. False (and the command dropped) when the consumer has fallen N behind.
    bool Push(const T& item) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        const std::size_t tail = _tail.load(std::memory_order_acquire);
        if (head - tail == N) {
            _dropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        _items[head & (N - 1)] = item;
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer side.
    bool Pop(T& out) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        const std::size_t head = _head.load(std::memory_order_acquire);
        if (tail == head) return false;
        out = _items[tail & (N - 1)];
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    std::uint64_t Dropped() const { return _dropped.load(std::memory_order_relaxed); }

private:
    std::array<T, N> _items{};
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
    std::atomic<std::uint64_t> _dropped{0};
};

} // namespace platform::audio
