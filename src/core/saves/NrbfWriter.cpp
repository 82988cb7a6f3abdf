// Record layouts of MS-NRBF, little-endian, as the published format defines them.
#include "core/saves/NrbfWriter.h"

namespace Nrbf {

// Writes the length as 7-bit groups, lowest first, with the top bit set on every byte but the
// last. A length of 300 leaves 44 in the low seven bits and 2 above them, so the bytes are AC 02.
// The loop tests at its end, so length 0 still yields one zero byte, and 32 bits need at most five
// bytes.
std::size_t NrbfWriter::StoreLength(char* at, std::size_t length) {
    auto n = static_cast<std::uint32_t>(length);
    std::size_t k = 0;
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        at[k++] = static_cast<char>(b);
    } while (n);
    return k;
}

void NrbfWriter::LengthPrefixed(std::string_view s) {
    char b[5];
    _out.append(b, StoreLength(b, s.size()));
    _out.append(s);
}

// After the root id come the header id, then format version 1.0 as major and minor. This has to be
// the first record, and the root object must later be written under the same id.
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
    // The whole name has to match, version and token included. Until that happens the id stays 0,
    // so the game library must be declared before any class record with Class-typed members.
    if (name == GAME_LIBRARY) _gameLibraryId = id;
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          std::span<const WireMember> members,
                                          std::int32_t libraryId) {
    // A zero library id selects the system form, which also drops the trailing library id written
    // at the end.
    Byte(static_cast<std::uint8_t>(libraryId ? RecordType::ClassWithMembersAndTypes
                                             : RecordType::SystemClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(name);
    Int32(static_cast<std::int32_t>(members.size()));
    // The format groups a layout by kind of data, not by member: all the names, then all the type
    // bytes, then the extra type data. The three loops must stay separate and run in the same
    // member order.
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
        // String, Object, ObjectArray and StringArray are complete with their type byte, so they
        // add nothing here.
        default:
            break;
        }
    }
    if (libraryId) Int32(libraryId);
}

void NrbfWriter::String(std::int32_t id, std::string_view value) {
    // Record, id and length prefix in one append; most texts are short ids and join them.
    char b[64];
    b[0] = static_cast<char>(RecordType::BinaryObjectString);
    StoreLe32(b + 1, static_cast<std::uint32_t>(id));
    std::size_t n = 5 + StoreLength(b + 5, value.size());
    // With a one-byte length prefix `n` is 6, so texts of up to 58 bytes take the single append.
    if (value.size() <= sizeof b - n) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!value.empty()) std::memcpy(b + n, value.data(), value.size());
        _out.append(b, n + value.size());
    } else {
        _out.append(b, n);
        _out.append(value);
    }
}

void NrbfWriter::Nulls(std::uint32_t n) {
    if (n == 0) return;
    if (n == 1) {
        Null();
    } else if (n < 256) {
        // The count here is a single byte, so runs of 2 to 255 fit and 256 needs the 32-bit form.
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        Byte(static_cast<std::uint8_t>(n));
    } else {
        Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        Int32(static_cast<std::int32_t>(n));
    }
}

void NrbfWriter::BinaryArrayOfClass(std::int32_t id, std::int32_t length,
                                    std::string_view elementClass, std::int32_t libraryId) {
    // Fifteen fixed bytes plus at most five for the length prefix fill the buffer exactly.
    char b[20];
    b[0] = static_cast<char>(RecordType::BinaryArray);
    StoreLe32(b + 1, static_cast<std::uint32_t>(id));
    // Array kind Single with rank 1 carries no lower bounds, so the length is followed directly by
    // the element type.
    b[5] = 0; // Single
    StoreLe32(b + 6, 1);
    StoreLe32(b + 10, static_cast<std::uint32_t>(length));
    b[14] = static_cast<char>(BinaryType::Class);
    _out.append(b, 15 + StoreLength(b + 15, elementClass.size()));
    _out.append(elementClass);
    Le32(static_cast<std::uint32_t>(libraryId));
}

// `length` counts null slots too. The caller must follow this with string, reference or null
// records that cover exactly that many slots.
void NrbfWriter::ArraySingleString(std::int32_t id, std::int32_t length) {
    Byte(static_cast<std::uint8_t>(RecordType::ArraySingleString));
    Int32(id);
    Int32(length);
}

void NrbfWriter::MessageEnd() {
    Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
}

} // namespace Nrbf
