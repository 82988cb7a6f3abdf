// The encoder's state: writes typed records as MS-NRBF bytes in the order and record kinds a
// .NET formatter uses, remembering ids and class layouts between saves so a save allocates little.
#pragma once

#include "core/saves/RecordSchema.h"

namespace Saves {

// ---- encoder --------------------------------------------------------------------------------

// A small number per C++ type the encoder writes a class layout for, so it can tell whether a
// layout is already in the stream with one array read instead of a lookup by name.
inline std::size_t NextLayoutSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
template <class Tag>
std::size_t LayoutSlot() {
    static const std::size_t slot = NextLayoutSlot();
    return slot;
}

class Encoder;
struct EncodeJob {
    const void* object;
    std::int32_t id;
    void (*write)(Encoder&, const void*, std::int32_t);
};

// What an encode remembers, kept per thread between encodes so a steady-state save allocates
// nothing but its output.
struct EncodeState {
    ObjectIdTable objectIds;
    StringIdTable stringIds;
    std::vector<std::int32_t> layouts; // by LayoutSlot: id of the record with the layout, or 0
    std::vector<EncodeJob> queue;
    std::size_t lastSize = 4096;
    bool busy = false;

    void Reset() {
        objectIds.Reset();
        stringIds.Reset();
        std::fill(layouts.begin(), layouts.end(), 0);
        queue.clear();
    }
};

class Encoder {
public:
    Encoder(std::string& out, EncodeState& state)
        : w(out),
          objectIds(state.objectIds),
          stringIds(state.stringIds),
          layouts(state.layouts),
          queue(state.queue) {}
    Nrbf::NrbfWriter w;
    std::int32_t nextId = 1;
    std::int32_t gameLibrary = 0;
    ObjectIdTable& objectIds;
    StringIdTable& stringIds;
    std::vector<std::int32_t>& layouts;
    using Pending = EncodeJob;
    std::vector<Pending>& queue;

    // Writes the reference to an object, queueing the object itself on first sight.
    void Ref(const void* object, void (*write)(Encoder&, const void*, std::int32_t)) {
        std::int32_t id = objectIds.FindOrAdd(object, nextId);
        if (id == 0) {
            id = nextId++;
            queue.push_back({object, id, write});
        }
        w.Reference(id);
    }
    void Str(const std::string& s) {
        const std::int32_t id = stringIds.FindOrAdd(std::string_view(s), nextId);
        if (id == 0) {
            w.String(nextId++, s);
        } else {
            w.Reference(id);
        }
    }
    // ClassWithId when the layout was written before, else the full layout. `slot` is the
    // LayoutSlot of the one C++ type written under `name`.
    void Begin(std::int32_t id, std::size_t slot, std::string_view name,
               std::span<const WireMember> members, bool system) {
        if (slot >= layouts.size()) layouts.resize(slot + 1, 0);
        std::int32_t& first = layouts[slot];
        if (first == 0) {
            first = id;
            w.ClassWithMembersAndTypes(id, name, members, system ? 0 : gameLibrary);
        } else {
            w.ClassWithId(id, first);
        }
    }
};

} // namespace Saves
