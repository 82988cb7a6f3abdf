// Replacement global operator new/delete that count calls and bytes. Relaxed atomics: the game
// runs on one thread, but benchmark's own threads may allocate too.
#include "AllocCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Both totals start from constant initialization, so allocations made by other static initializers
// before main are counted too.
std::atomic<std::uint64_t> gCount{0};
std::atomic<std::uint64_t> gBytes{0};

// Counts the request before trying it, so a failed allocation is included, and adds the size asked
// for rather than the rounded size.
void* Allocate(std::size_t size, std::size_t align) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which the check below would report as out of memory; operator new
    // must return a usable pointer even for zero bytes.
    if (size == 0) size = 1;
    void* p = nullptr;
    if (align <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become
        // 163 / 64 * 64 = 128.
        std::size_t rounded = (size + align - 1) / align * align;
        p = std::aligned_alloc(align, rounded);
    }
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
} // namespace

namespace bench {
AllocStats CurrentAllocStats() {
    return {gCount.load(std::memory_order_relaxed), gBytes.load(std::memory_order_relaxed)};
}
} // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al) {
    return Allocate(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al) {
    return Allocate(size, static_cast<std::size_t>(al));
}
// Memory from malloc and aligned_alloc is released by the same free, so each delete form ignores
// its size and alignment. Freeing leaves both totals as they are.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
