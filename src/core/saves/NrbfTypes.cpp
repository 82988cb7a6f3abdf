// Names and type-name normalisation for the MS-NRBF codes.
#include "core/saves/NrbfTypes.h"

namespace Nrbf {

// Turns type codes into printable names and reduces type and library names to a form without
// version details. The two code lookups return views of string literals, which stay valid for the
// whole run, and give "?" for a code they do not list. The name functions match text exactly,
// including case and spaces.
std::string_view PrimitiveName(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    default:
        return "?";
    }
}

std::string_view BinaryTypeName(BinaryType t) {
    switch (t) {
    case BinaryType::Primitive:
        return "Primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass";
    case BinaryType::Class:
        return "Class";
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    // Reached when the value matches no case, since an enum can hold a number that has no
    // enumerator.
    return "?";
}

std::string_view LibrarySimpleName(std::string_view library) {
    std::size_t comma = library.find(',');
    // Without a comma, find gives npos and substr keeps the whole string. The result views the
    // caller's characters, so it must not outlive them.
    std::string_view simple = library.substr(0, comma);
    while (!simple.empty() && simple.back() == ' ') simple.remove_suffix(1);
    while (!simple.empty() && simple.front() == ' ') simple.remove_prefix(1);
    return simple;
}

namespace {
// Both functions below share this table, so the check and the rewrite agree on what counts as a
// qualifier.
constexpr std::string_view DROPPED[] = {", Version=", ", Culture=", ", PublicKeyToken="};
}

// True exactly when CanonicalTypeName would return the name unchanged, which lets a caller avoid
// building a string.
bool IsCanonicalTypeName(std::string_view name) {
    for (std::string_view d : DROPPED)
        if (name.find(d) != std::string_view::npos) return false;
    return true;
}

// Copies the name in one pass, leaving out each qualifier and its value, also inside nested
// generic arguments: "A[[B, L, Version=1.0, Culture=neutral]], M" becomes "A[[B, L]], M".
std::string CanonicalTypeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        bool dropped = false;
        for (std::string_view d : DROPPED) {
            if (name.substr(i, d.size()) == d) {
                // The value ends before the next ',' or ']', which is left unread: the comma may
                // start another qualifier, and the bracket must be copied.
                i += d.size();
                while (i < name.size() && name[i] != ',' && name[i] != ']') ++i;
                dropped = true;
                break;
            }
        }
        if (!dropped) out.push_back(name[i++]);
    }
    return out;
}

} // namespace Nrbf
