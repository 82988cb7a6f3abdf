// Bump memory for the records and list objects of one loaded save: a block per few records
// instead of an allocation per record. Each shared_ptr control block placed here holds the arena
// open; the last one to go frees it, so the records' lifetimes stay exactly those of shared_ptr.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

namespace Saves {

class RecordArena {
public:
    // Opened holding one reference for its creator (see Release).
    static RecordArena* Open() { return new RecordArena(); }

    void* Allocate(std::size_t bytes, std::size_t align) {
        std::size_t at = (_used + align - 1) & ~(align - 1);
        if (!_block || at + bytes > _block->size) {
            NewBlock(bytes + align);
            at = (_used + align - 1) & ~(align - 1);
        }
        _used = at + bytes;
        return reinterpret_cast<char*>(_block) + at;
    }
    void Retain() { _live.fetch_add(1, std::memory_order_relaxed); }
    void Release() {
        if (_live.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    struct Block {
        Block* next;
        std::size_t size; // bytes, header included
    };
    // Blocks stay below the allocator's large-request size: a large request makes glibc merge
    // every small free chunk first, which would cost each load more than the blocks save.
    static constexpr std::size_t BLOCK_BYTES = 1000;

    RecordArena() = default;
    ~RecordArena() {
        while (_block) {
            Block* next = _block->next;
            ::operator delete(_block);
            _block = next;
        }
    }
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    void NewBlock(std::size_t atLeast) {
        const std::size_t header =
            (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        const std::size_t size = std::max(BLOCK_BYTES, header + atLeast);
        // operator new aligns to at least alignof(std::max_align_t), all a record needs.
        auto* b = static_cast<Block*>(::operator new(size));
        b->next = _block;
        b->size = size;
        _block = b;
        _used = header;
    }

    Block* _block = nullptr;
    std::size_t _used = 0;
    std::atomic<std::size_t> _live{1};
};

// The allocator handed to allocate_shared: every control block it places retains the arena and
// releases it when freed. Copies are plain pointers (the containers copy allocators freely).
template <class T>
struct ArenaAllocator {
    using value_type = T;
    RecordArena* arena;

    explicit ArenaAllocator(RecordArena* a) noexcept : arena(a) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}

    T* allocate(std::size_t n) {
        void* p = arena->Allocate(n * sizeof(T), alignof(T));
        arena->Retain();
        return static_cast<T*>(p);
    }
    void deallocate(T*, std::size_t) noexcept { arena->Release(); }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena == other.arena;
    }
};

} // namespace Saves
