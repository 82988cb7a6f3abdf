// Emits MS-NRBF records into a memory buffer. Knows the record layouts and nothing of the game;
// the record encoder decides ids, order and which record kind to use.
#pragma once

#include "core/saves/NrbfTypes.h"

#include <cstdint>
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
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void String(std::int32_t id, std::string_view value);
    void Reference(std::int32_t id);
    void Null();
    // A run of n nulls in an array (nothing for n = 0).
    void Nulls(std::uint32_t n);
    void BinaryArrayOfClass(std::int32_t id, std::int32_t length, std::string_view elementClass,
                            std::int32_t libraryId);
    void ArraySingleString(std::int32_t id, std::int32_t length);
    void MessageEnd();

    void Bool(bool v) { _out.push_back(v ? '\1' : '\0'); }
    void Int32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void Int64(std::int64_t v) { Le(static_cast<std::uint64_t>(v), 8); }
    void UInt64(std::uint64_t v) { Le(v, 8); }
    void Single(float v);
    void Double(double v);

private:
    void Byte(std::uint8_t b) { _out.push_back(static_cast<char>(b)); }
    void Le(std::uint64_t v, int n);
    void LengthPrefixed(std::string_view s);
    std::string& _out;
    std::int32_t _gameLibraryId = 0;
};

} // namespace Nrbf
