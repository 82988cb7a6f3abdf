// Object and library ids of one stream mapped to table indices. Writers number ids from 1 (enum
// boxes from -1), so small ids index a direct array sized from the bytes present; any other id
// goes to open addressing hashed with a per-process seed, as the ids come from the file. Id 0 is
// never stored (the format forbids it), so it marks empty hash slots.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace Nrbf {

class NrbfIdTable {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    // Sizes the direct part for ids of magnitude up to about 2 * `expected`; other ids hash.
    void Reserve(std::size_t expected) {
        if (expected * 4 > _direct.size()) _direct.assign(expected * 4, NONE);
    }
    // Forgets every id and sizes the direct part as Reserve does, keeping the memory.
    void Reset(std::size_t expected) {
        _direct.assign(expected * 4, NONE);
        std::fill(_slots.begin(), _slots.end(), Slot{});
        _count = 0;
    }
    // Frees tables grown past `keep` entries.
    void Trim(std::size_t keep) {
        if (_direct.capacity() > keep) _direct = {};
        if (_slots.capacity() > keep) {
            _slots = {};
            _mask = 0;
            _count = 0;
        }
    }
    // The index stored for `id`, or NONE.
    // The direct part inline (every id of a stream we wrote), the hashed part out of line.
    [[gnu::always_inline]] std::uint32_t Find(std::int32_t id) const {
        const std::uint64_t k = DirectKey(id);
        if (k < _direct.size()) return _direct[k];
        return FindHashed(id);
    }
    bool Contains(std::int32_t id) const { return Find(id) != NONE; }
    // Stores `id` unless present (one probe sequence for both); false when it was present.
    // The caller has checked it is not 0.
    [[gnu::always_inline]] bool TryInsert(std::int32_t id, std::uint32_t index) {
        const std::uint64_t k = DirectKey(id);
        if (k < _direct.size()) {
            if (_direct[k] != NONE) return false;
            _direct[k] = index;
            return true;
        }
        return TryInsertHashed(id, index);
    }
    [[gnu::noinline]] std::uint32_t FindHashed(std::int32_t id) const {
        if (_slots.empty() || id == 0) return NONE;
        for (std::size_t i = Home(id);; i = (i + 1) & _mask) {
            const Slot& s = _slots[i];
            if (s.id == id) return s.index;
            if (s.id == 0) return NONE;
        }
    }
    [[gnu::noinline]] bool TryInsertHashed(std::int32_t id, std::uint32_t index) {
        if ((_count + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
        std::size_t i = Home(id);
        for (; _slots[i].id != 0; i = (i + 1) & _mask)
            if (_slots[i].id == id) return false;
        _slots[i] = {id, index};
        ++_count;
        return true;
    }
    // Stores a new id (the caller has checked it is not 0 and not present).
    void Insert(std::int32_t id, std::uint32_t index) {
        const std::uint64_t k = DirectKey(id);
        if (k < _direct.size()) {
            _direct[k] = index;
            return;
        }
        if ((_count + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
        Place(id, index);
        ++_count;
    }

private:
    struct Slot {
        std::int32_t id = 0;
        std::uint32_t index = 0;
    };
    // 1, -1, 2, -2, ... -> 1, 2, 3, 4, ...; 0 -> 0, which is never stored or found directly.
    static std::uint64_t DirectKey(std::int32_t id) {
        const auto v = static_cast<std::int64_t>(id);
        return v > 0 ? static_cast<std::uint64_t>(2 * v - 1) : static_cast<std::uint64_t>(-2 * v);
    }
    static std::uint64_t Seed() {
        static const std::uint64_t seed =
            (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
        return seed;
    }
    std::size_t Home(std::int32_t id) const {
        std::uint64_t z = static_cast<std::uint32_t>(id) + _seed + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<std::size_t>(z ^ (z >> 31)) & _mask;
    }
    void Place(std::int32_t id, std::uint32_t index) {
        std::size_t i = Home(id);
        while (_slots[i].id != 0) i = (i + 1) & _mask;
        _slots[i] = {id, index};
    }
    void Rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(capacity, Slot{});
        _mask = capacity - 1;
        for (const Slot& s : old)
            if (s.id != 0) Place(s.id, s.index);
    }

    std::vector<std::uint32_t> _direct; // by DirectKey; slot 0 (id 0) always NONE
    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _count = 0;
    std::uint64_t _seed = Seed();
};

} // namespace Nrbf
