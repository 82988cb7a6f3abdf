// Emits MS-NRBF records into a memory buffer. Knows the record layouts and nothing of the game;
// the record encoder decides ids, order and which record kind to use.
#pragma once

#include "core/saves/NrbfTypes.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace Nrbf {

// One member's name and wire type as a class record declares it.
struct WireMember {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className; // SystemClass, Class
    bool inGameLibrary = false; // Class
};

class NrbfWriter {
public:
    explicit NrbfWriter(std::string& out) : _out(out) {}

    void Header(std::int32_t rootId);
    // Class-typed members refer to the game library by the id given here.
    void Library(std::int32_t id, std::string_view name);
    // ClassWithMembersAndTypes (libraryId != 0) or SystemClassWithMembersAndTypes.
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                  std::span<const WireMember> members, std::int32_t libraryId);
    void ClassWithId(std::int32_t id, std::int32_t metadataId) {
        char b[9];
        b[0] = static_cast<char>(RecordType::ClassWithId);
        StoreLe32(b + 1, static_cast<std::uint32_t>(id));
        StoreLe32(b + 5, static_cast<std::uint32_t>(metadataId));
        _out.append(b, sizeof b);
    }
    void String(std::int32_t id, std::string_view value);
    void Reference(std::int32_t id) {
        char b[5];
        b[0] = static_cast<char>(RecordType::MemberReference);
        StoreLe32(b + 1, static_cast<std::uint32_t>(id));
        _out.append(b, sizeof b);
    }
    void Null() { _out.push_back(static_cast<char>(RecordType::ObjectNull)); }
    // A run of n nulls in an array (nothing for n = 0).
    void Nulls(std::uint32_t n);
    void BinaryArrayOfClass(std::int32_t id, std::int32_t length, std::string_view elementClass,
                            std::int32_t libraryId);
    void ArraySingleString(std::int32_t id, std::int32_t length);
    void MessageEnd();

    void Bool(bool v) { _out.push_back(v ? '\1' : '\0'); }
    void Int32(std::int32_t v) { Le32(static_cast<std::uint32_t>(v)); }
    void Int64(std::int64_t v) { Le64(static_cast<std::uint64_t>(v)); }
    void UInt64(std::uint64_t v) { Le64(v); }
    void Single(float v) { Le32(std::bit_cast<std::uint32_t>(v)); }
    void Double(double v) { Le64(std::bit_cast<std::uint64_t>(v)); }

    // Little-endian stores into a caller's scratch bytes, whatever the host order.
    static void StoreLe32(char* at, std::uint32_t v) {
        if constexpr (std::endian::native == std::endian::big) v = SwapBytes(v);
        std::memcpy(at, &v, 4);
    }
    static void StoreLe64(char* at, std::uint64_t v) {
        if constexpr (std::endian::native == std::endian::big)
            v = (static_cast<std::uint64_t>(SwapBytes(static_cast<std::uint32_t>(v))) << 32) |
                SwapBytes(static_cast<std::uint32_t>(v >> 32));
        std::memcpy(at, &v, 8);
    }

private:
    static std::uint32_t SwapBytes(std::uint32_t v) {
        return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    }
    void Byte(std::uint8_t b) { _out.push_back(static_cast<char>(b)); }
    void Le32(std::uint32_t v) {
        char b[4];
        StoreLe32(b, v);
        _out.append(b, 4);
    }
    void Le64(std::uint64_t v) {
        char b[8];
        StoreLe64(b, v);
        _out.append(b, 8);
    }
    // The 7-bit length prefix of a string into `at` (room for 5 bytes); returns its size.
    static std::size_t StoreLength(char* at, std::size_t length);
    void LengthPrefixed(std::string_view s);
    std::string& _out;
    std::int32_t _gameLibraryId = 0;
};

} // namespace Nrbf
