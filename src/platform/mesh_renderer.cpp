// Registry of enabled mesh renderers.
#include "platform/mesh_renderer.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Keeps the list of enabled renderers in enable order and bumps a revision on each enable or
// disable callback, so callers can compare numbers instead of lists.
std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> all;
    return all;
}
std::uint64_t g_revision = 1;

} // namespace

void MeshRenderer::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    ++g_revision;
}

void MeshRenderer::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    ++g_revision;
}

std::span<MeshRenderer* const> MeshRenderer::All() {
    // The span views the live vector, so enabling or disabling a renderer can invalidate it.
    return Enabled();
}

std::uint64_t MeshRenderer::Revision() {
    return g_revision;
}

} // namespace platform
