// A decoded MS-NRBF stream as flat tables: class layouts, objects, member values and array
// slots, with every reference resolved to an object index. Knows nothing of the game; the
// binder turns it into record objects. Texts are views into the graph's own copy of the bytes
// (read in place, once) or into the allow-list, which must outlive the graph.
#pragma once

#include "core/saves/NrbfTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Nrbf {

struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint64_t bits = 0;   // the primitive's little-endian bytes, zero-extended
    std::int32_t id = 0;      // Reference: the object id named in the stream
    std::uint32_t target = 0; // Reference: index into NrbfGraph::objects, once resolved
    std::uint32_t offset = 0; // where the value starts in the stream
};

// Array slots: one value, or a run of `count` nulls (runs are never expanded).
struct NrbfSlot {
    NrbfValue value;
    std::uint32_t count = 1;
};

struct NrbfMember {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    std::string_view className;                    // SystemClass and Class, canonical
    std::string_view library;                      // Class: simple library name
};

struct NrbfClass {
    std::string_view name;    // canonical type name
    std::string_view library; // simple name; empty for system classes
    std::vector<NrbfMember> members;
    std::uint32_t offset = 0;
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    RecordType record = RecordType::ClassWithId;
    std::int32_t id = 0;
    std::uint32_t offset = 0;
    std::uint32_t classIndex = 0; // Class
    std::uint32_t first = 0;      // Class: first value; Array: first slot
    std::uint32_t count = 0;      // Class: member count; Array: slot entries
    std::uint32_t refs = 0;       // references to this object in the stream
    // Array
    std::uint32_t length = 0;
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::None;
    std::string_view elementClass; // canonical
    std::string_view elementLibrary;
    // String
    std::string_view text;
};

struct NrbfGraph {
    std::vector<NrbfClass> classes;
    std::vector<NrbfObject> objects;
    std::vector<NrbfValue> values;
    std::vector<NrbfSlot> slots;
    std::uint32_t root = 0;        // index of the root object
    std::size_t endOffset = 0;     // just past MessageEnd
    std::size_t trailingBytes = 0; // bytes after MessageEnd (ignored)
    // The decoded bytes; stays put when the graph moves.
    std::unique_ptr<char[]> bytes;
    // Canonical forms of type names that are neither in the bytes as written nor allow-listed.
    std::vector<std::unique_ptr<std::string>> ownedNames;

    // Empties the graph for the next stream, keeping table capacity unless it grew far past
    // a save's size.
    void Clear() {
        static constexpr std::size_t KEEP = 1u << 14;
        if (objects.capacity() > KEEP || values.capacity() > 4 * KEEP || slots.capacity() > KEEP) {
            *this = NrbfGraph{};
            return;
        }
        classes.clear();
        objects.clear();
        values.clear();
        slots.clear();
        root = 0;
        endOffset = 0;
        trailingBytes = 0;
        bytes.reset();
        ownedNames.clear();
    }

    const NrbfObject& Root() const { return objects[root]; }
    const NrbfValue& Value(const NrbfObject& o, std::size_t member) const {
        return values[o.first + member];
    }
};

} // namespace Nrbf
