// Uniform random choice from a list, drawn from the game's random stream.
#pragma once

#include "platform/random.h"

#include <optional>
#include <vector>

namespace ListExtensions {

// None for an empty list.
template <class T>
std::optional<T> RandomObject(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(list.size())))];
}

// Null for an empty list.
template <class T>
T* RandomObject(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(list.size())))];
}

} // namespace ListExtensions
