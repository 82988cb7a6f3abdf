// Registry of enabled sprite renderers.
#include "platform/sprite_renderer.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// A function-local static exists from its first use, whatever order source files initialise their
// globals in.
std::vector<SpriteRenderer*>& Enabled() {
    static std::vector<SpriteRenderer*> all;
    return all;
}

} // namespace

// The search keeps a renderer from being listed, and so drawn, twice.
void SpriteRenderer::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SpriteRenderer::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The span views the live list, so do not enable or disable renderers while walking it.
std::span<SpriteRenderer* const> SpriteRenderer::All() {
    return Enabled();
}

} // namespace platform
