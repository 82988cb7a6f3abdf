// Registry of enabled sprite masks.
#include "platform/sprite_mask.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Keeps one shared list of non-owning mask pointers: OnEnable adds a mask once, OnDisable removes
// it, and a span from All holds only until the list next changes.
std::vector<SpriteMask*>& Enabled() {
    static std::vector<SpriteMask*> all;
    return all;
}

} // namespace

void SpriteMask::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SpriteMask::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::span<SpriteMask* const> SpriteMask::All() {
    return Enabled();
}

} // namespace platform
