// Replacement global operator new/delete that count calls and bytes, on every thread. Each
// thread counts into its own slot (a plain load and store, no locked instruction, so counting
// does not slow the code it measures); a read sums the slots of all threads that ever allocated.
#include "AllocCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

struct ThreadCounts {
    std::atomic<std::uint64_t> count{0};
    std::atomic<std::uint64_t> bytes{0};
    ThreadCounts* next = nullptr;
};
std::atomic<ThreadCounts*> gThreads{nullptr};

// A thread's slot outlives it (never freed), so its counts stay in the totals.
ThreadCounts& Mine() {
    thread_local ThreadCounts* mine = nullptr;
    if (mine == nullptr) {
        void* raw = std::malloc(sizeof(ThreadCounts));
        if (raw == nullptr) throw std::bad_alloc();
        mine = new (raw) ThreadCounts();
        mine->next = gThreads.load(std::memory_order_relaxed);
        while (!gThreads.compare_exchange_weak(mine->next, mine, std::memory_order_release,
                                               std::memory_order_relaxed)) {}
    }
    return *mine;
}

void Add(std::atomic<std::uint64_t>& counter, std::uint64_t n) {
    // Only the owning thread writes its slot.
    counter.store(counter.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
}

void* Allocate(std::size_t size, std::size_t align) {
    ThreadCounts& counts = Mine();
    Add(counts.count, 1);
    Add(counts.bytes, size);
    if (size == 0) size = 1;
    void* p = nullptr;
    if (align <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        std::size_t rounded = (size + align - 1) / align * align;
        p = std::aligned_alloc(align, rounded);
    }
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
} // namespace

namespace bench {
AllocStats CurrentAllocStats() {
    AllocStats total;
    for (ThreadCounts* t = gThreads.load(std::memory_order_acquire); t != nullptr; t = t->next) {
        total.count += t->count.load(std::memory_order_relaxed);
        total.bytes += t->bytes.load(std::memory_order_relaxed);
    }
    return total;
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
