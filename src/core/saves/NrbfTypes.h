// Record, binary and primitive type codes of the MS-NRBF binary object-graph format, shared by
// the reader and the writer. Names follow the published format's enumerations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Fixed wire size of a primitive, 0 for Char (variable UTF-8) and for types that are not plain
// primitives.
constexpr int PrimitiveSize(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

std::string_view PrimitiveName(PrimitiveType t);
std::string_view BinaryTypeName(BinaryType t);

// The library name the game's classes live in, and the core library of system types.
inline constexpr std::string_view GAME_LIBRARY =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view CORE_LIBRARY =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "Assembly-CSharp, Version=..." -> "Assembly-CSharp".
std::string_view LibrarySimpleName(std::string_view library);
// Strips version, culture and key token from assembly names inside generic arguments, so
// "List`1[[Passage, Assembly-CSharp, Version=0.0.0.0, ...]]" -> "List`1[[Passage,
// Assembly-CSharp]]".
std::string CanonicalTypeName(std::string_view name);
// True when CanonicalTypeName(name) == name (nothing to strip).
bool IsCanonicalTypeName(std::string_view name);

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view s);

// .NET DateTime.MaxValue.Ticks.
inline constexpr std::int64_t MAX_DATETIME_TICKS = 3155378975999999999LL;

} // namespace Nrbf
