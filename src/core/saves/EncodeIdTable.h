// The encoder's memory of what it already wrote: object addresses and string contents mapped to
// their ids, in open-addressing tables kept between encodes. Starting an encode bumps a
// generation instead of clearing slots, so a steady-state save neither allocates nor sweeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace Saves {

inline std::uint64_t MixBits(std::uint64_t z) {
    z ^= z >> 33;
    z *= 0xff51afd7ed558ccdull;
    z ^= z >> 33;
    z *= 0xc4ceb9fe1a85ec53ull;
    return z ^ (z >> 33);
}

// Keys are object addresses: identity, as a .NET formatter tracks instances.
struct AddressKey {
    static std::uint64_t Hash(const void* p) {
        return MixBits(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    static bool Equal(const void* a, const void* b) { return a == b; }
};

// Keys are string contents: equal texts share one string record.
struct TextKey {
    static std::uint64_t Hash(std::string_view s) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            h = MixBits(h ^ word);
        }
        if (i < s.size()) {
            std::uint64_t tail = 0;
            std::memcpy(&tail, s.data() + i, s.size() - i);
            h = MixBits(h ^ tail);
        }
        return h;
    }
    static bool Equal(std::string_view a, std::string_view b) { return a == b; }
};

template <class Key, class Traits>
class EncodeIdTable {
public:
    // Forgets every key, keeping the memory.
    void Reset() {
        if (++_generation == 0) {
            std::fill(_slots.begin(), _slots.end(), Slot{});
            _generation = 1;
        }
        _count = 0;
    }
    // The id stored for `key`; when there is none, stores `id` and returns 0 (ids are never 0).
    std::int32_t FindOrAdd(Key key, std::int32_t id) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        const std::uint64_t h = Traits::Hash(key);
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = static_cast<std::size_t>(h) & _mask;; i = (i + 1) & _mask) {
            Slot& s = _slots[i];
            if (s.generation != _generation) {
                s = {key, tag, id, _generation};
                ++_count;
                return 0;
            }
            if (s.tag == tag && Traits::Equal(s.key, key)) return s.id;
        }
    }
    std::size_t Size() const { return _count; }
    std::size_t Capacity() const { return _slots.size(); }

private:
    struct Slot {
        Key key{};
        std::uint32_t tag = 0;
        std::int32_t id = 0;
        std::uint32_t generation = 0; // never the live generation, so empty
    };
    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        const std::size_t capacity = old.empty() ? 64 : old.size() * 2;
        _slots.assign(capacity, Slot{});
        _mask = capacity - 1;
        for (const Slot& s : old) {
            if (s.generation != _generation) continue;
            const std::uint64_t h = Traits::Hash(s.key);
            std::size_t i = static_cast<std::size_t>(h) & _mask;
            while (_slots[i].generation == _generation) i = (i + 1) & _mask;
            _slots[i] = s;
        }
    }

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _count = 0;
    std::uint32_t _generation = 1;
};

using ObjectIdTable = EncodeIdTable<const void*, AddressKey>;
using StringIdTable = EncodeIdTable<std::string_view, TextKey>;

} // namespace Saves
