// The process-wide slot table behind Ref<T>: one generation counter per slot, and a free list
// so slots of destroyed objects are reused with a new generation.
#include "platform/handle.h"

#include <vector>

namespace platform::detail {
namespace {
struct HandleTable {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

std::uint32_t AcquireHandleSlot(std::uint32_t& generation) {
    HandleTable& t = Table();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(1);
    }
    generation = t.generations[slot];
    return slot;
}

void ReleaseHandleSlot(std::uint32_t slot) {
    HandleTable& t = Table();
    if (slot == 0 || slot >= t.generations.size()) return;
    ++t.generations[slot];
    t.freeSlots.push_back(slot);
}

bool IsHandleAlive(std::uint32_t slot, std::uint32_t generation) {
    const HandleTable& t = Table();
    return slot != 0 && slot < t.generations.size() && t.generations[slot] == generation;
}

} // namespace platform::detail
