// Record layouts of MS-NRBF, little-endian, as the published format defines them.
#include "core/saves/NrbfWriter.h"

#include <bit>

namespace Nrbf {

void NrbfWriter::Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) _out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void NrbfWriter::LengthPrefixed(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        Byte(b);
    } while (n);
    _out.append(s);
}

void NrbfWriter::Single(float v) {
    Le(std::bit_cast<std::uint32_t>(v), 4);
}
void NrbfWriter::Double(double v) {
    Le(std::bit_cast<std::uint64_t>(v), 8);
}

void NrbfWriter::Header(std::int32_t rootId) {
    Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    Int32(id);
    LengthPrefixed(name);
    if (name == GAME_LIBRARY) _gameLibraryId = id;
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          std::span<const WireMember> members,
                                          std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(libraryId ? RecordType::ClassWithMembersAndTypes
                                             : RecordType::SystemClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(name);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) LengthPrefixed(m.name);
    for (const auto& m : members) Byte(static_cast<std::uint8_t>(m.type));
    for (const auto& m : members) {
        switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(m.primitive));
            break;
        case BinaryType::SystemClass:
            LengthPrefixed(m.className);
            break;
        case BinaryType::Class:
            LengthPrefixed(m.className);
            Int32(_gameLibraryId);
            break;
        default:
            break;
        }
    }
    if (libraryId) Int32(libraryId);
}

void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::String(std::int32_t id, std::string_view value) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    Int32(id);
    LengthPrefixed(value);
}

void NrbfWriter::Reference(std::int32_t id) {
    Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
    Int32(id);
}

void NrbfWriter::Null() {
    Byte(static_cast<std::uint8_t>(RecordType::ObjectNull));
}

void NrbfWriter::Nulls(std::uint32_t n) {
    if (n == 0) return;
    if (n == 1) {
        Null();
    } else if (n < 256) {
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        Byte(static_cast<std::uint8_t>(n));
    } else {
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        Int32(static_cast<std::int32_t>(n));
    }
}

void NrbfWriter::BinaryArrayOfClass(std::int32_t id, std::int32_t length,
                                    std::string_view elementClass, std::int32_t libraryId) {
    Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
    Int32(id);
    Byte(0); // Single
    Int32(1);
    Int32(length);
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    LengthPrefixed(elementClass);
    Int32(libraryId);
}

void NrbfWriter::ArraySingleString(std::int32_t id, std::int32_t length) {
    Byte(static_cast<std::uint8_t>(RecordType::ArraySingleString));
    Int32(id);
    Int32(length);
}

void NrbfWriter::MessageEnd() {
    Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
}

} // namespace Nrbf
