// Bump memory for the records and list objects of one loaded save: a block per few records
// instead of an allocation per record. Each shared_ptr control block placed here holds the arena
// open; the last one to go frees it, so the records' lifetimes stay exactly those of shared_ptr.
// Freed blocks wait per thread for the next load.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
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
    // A record placed here. Only the creator places records, and only while it holds the arena,
    // so the count is its own until Release hands it over in one step.
    void Retain() { ++_placed; }
    // The creator is done: from now on the records alone hold the arena. Until this point the
    // count carries a bias no number of dropped records can reach, so a record freed early (a
    // load abandoned half way) never frees the arena under its creator.
    void Release() {
        const std::int64_t change = _placed - CREATOR;
        _placed = 0;
        if (_live.fetch_add(change, std::memory_order_acq_rel) + change == 0) delete this;
    }
    // A record freed, on whatever thread.
    void Drop() {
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
            if (_block->size == BLOCK_BYTES)
                Spare::Put(_block);
            else
                ::operator delete(_block);
            _block = next;
        }
    }

    // Whole blocks of freed arenas, kept per thread for the next load: a warm load takes its
    // blocks from here instead of the allocator. Plain data with no destructor, so a record
    // freed while the thread ends still finds it; what it holds then goes with the process.
    struct Spare {
        static constexpr std::size_t KEEP = 64;
        Block* blocks[KEEP];
        std::size_t count;

        static Spare& Mine() {
            thread_local constinit Spare spare{};
            return spare;
        }
        static void Put(Block* b) {
            Spare& s = Mine();
            if (s.count < KEEP)
                s.blocks[s.count++] = b;
            else
                ::operator delete(b);
        }
        static Block* Take() {
            Spare& s = Mine();
            return s.count > 0 ? s.blocks[--s.count] : nullptr;
        }
    };
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    void NewBlock(std::size_t atLeast) {
        const std::size_t header =
            (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        const std::size_t size = std::max(BLOCK_BYTES, header + atLeast);
        Block* b = size == BLOCK_BYTES ? Spare::Take() : nullptr;
        // operator new aligns to at least alignof(std::max_align_t), all a record needs.
        if (b == nullptr) b = static_cast<Block*>(::operator new(size));
        b->next = _block;
        b->size = size;
        _block = b;
        _used = header;
    }

    Block* _block = nullptr;
    std::size_t _used = 0;
    static constexpr std::int64_t CREATOR = std::int64_t{1} << 48;
    std::int64_t _placed = 0;
    std::atomic<std::int64_t> _live{CREATOR};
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
    void deallocate(T*, std::size_t) noexcept { arena->Drop(); }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena == other.arena;
    }
};

} // namespace Saves
