// Physics layers 0..31 and masks over them. The game's layers: 0 Default, 4 Water, 8 Tappable,
// 9 Tutorial, 10 Ground.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace platform::physics {

constexpr int MAX_LAYER = 31;

struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers)
            if (l >= 0 && l <= MAX_LAYER) m.value |= 1u << static_cast<unsigned>(l);
        return m;
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer <= MAX_LAYER && (value >> static_cast<unsigned>(layer)) & 1u;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace platform::physics
