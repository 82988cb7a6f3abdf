// Object and library ids of one stream mapped to table indices: open addressing over a flat
// array, hashed with a per-process seed because the ids come from the file. Id 0 is never
// stored (the format forbids it), so it marks empty slots.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Nrbf {

class NrbfIdTable {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    // Sizes the table for about `expected` ids; it grows past that as needed.
    void Reserve(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        if (capacity > _slots.size()) Rehash(capacity);
    }
    // The index stored for `id`, or NONE.
    std::uint32_t Find(std::int32_t id) const {
        if (_slots.empty() || id == 0) return NONE;
        for (std::size_t i = Home(id);; i = (i + 1) & _mask) {
            const Slot& s = _slots[i];
            if (s.id == id) return s.index;
            if (s.id == 0) return NONE;
        }
    }
    bool Contains(std::int32_t id) const { return Find(id) != NONE; }
    // Stores a new id (the caller has checked it is not 0 and not present).
    void Insert(std::int32_t id, std::uint32_t index) {
        if ((_count + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
        Place(id, index);
        ++_count;
    }

private:
    struct Slot {
        std::int32_t id = 0;
        std::uint32_t index = 0;
    };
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

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _count = 0;
    std::uint64_t _seed = Seed();
};

} // namespace Nrbf
