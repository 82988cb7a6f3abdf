// The shared ground of the record codec: the aliases, the game library's name, the JSON schema
// error and the wire names of the lists and arrays the records hold.
#pragma once

#include "core/DateTime.h"
#include "core/RecordString.h"
#include "core/saves/EncodeIdTable.h"
#include "core/saves/NrbfGraph.h"
#include "core/saves/NrbfReader.h"
#include "core/saves/NrbfWriter.h"
#include "core/saves/RecordArena.h"
#include "core/saves/RecordFields.h"
#include "platform/log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Saves {

using Json = nlohmann::ordered_json;
using StringList = std::shared_ptr<RecordStrings>;
using Nrbf::BinaryType;
using Nrbf::NrbfAllowList;
using Nrbf::NrbfClass;
using Nrbf::NrbfError;
using Nrbf::NrbfGraph;
using Nrbf::NrbfMember;
using Nrbf::NrbfObject;
using Nrbf::NrbfValue;
using Nrbf::PrimitiveType;
using Nrbf::WireMember;

inline constexpr std::string_view GAME_LIBRARY_SIMPLE = "Assembly-CSharp";
inline constexpr std::string_view ACTION_OF_DOUBLE =
    "System.Action`1[[System.Double, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// A JSON document that does not fit the schema; the message starts with the JSON path.
class JsonSchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void JsonFail(const std::string& path, const std::string& message) {
    throw JsonSchemaError(path + ": " + message);
}

// ---- schema classification ----------------------------------------------------------------

template <class T>
concept EnumRecord = requires {
    RecordTraits<T>::IS_ENUM;
};
template <class T>
concept FieldRecord = requires {
    RecordTraits<T>::FIELDS;
};

template <class T>
struct ConcreteOf {
    using Type = TypeList<T>;
};
template <class T>
requires requires {
    typename RecordTraits<T>::Concrete;
}
struct ConcreteOf<T> {
    using Type = typename RecordTraits<T>::Concrete;
};

template <class E>
const std::string& ListTypeName() {
    static const std::string name = "System.Collections.Generic.List`1[[" +
                                    std::string(RecordTraits<E>::TYPE_NAME) + ", " +
                                    std::string(Nrbf::GAME_LIBRARY) + "]]";
    return name;
}
inline const std::string& StringListTypeName() {
    static const std::string name = "System.Collections.Generic.List`1[[System.String, " +
                                    std::string(Nrbf::CORE_LIBRARY) + "]]";
    return name;
}
// The forms the reader reports (assembly versions stripped).
template <class E>
const std::string& CanonicalListTypeName() {
    static const std::string name = Nrbf::CanonicalTypeName(ListTypeName<E>());
    return name;
}
inline const std::string& CanonicalStringListTypeName() {
    static const std::string name = Nrbf::CanonicalTypeName(StringListTypeName());
    return name;
}
template <class E>
const std::string& ArrayTypeName() {
    static const std::string name = std::string(RecordTraits<E>::TYPE_NAME) + "[]";
    return name;
}
inline const std::string& Canonical(std::string_view name) {
    // Few distinct names exist; cache them so the binder compares without allocating.
    static std::unordered_map<std::string_view, std::string> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, Nrbf::CanonicalTypeName(name)).first;
    return it->second;
}

inline std::size_t ListCapacity(std::size_t n) {
    if (n == 0) return 0;
    std::size_t c = 4;
    while (c < n) c *= 2;
    return c;
}

} // namespace Saves
