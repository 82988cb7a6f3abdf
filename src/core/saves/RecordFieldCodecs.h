// Generated from the records' traits tables: the encoder (typed graph -> MS-NRBF bytes in the
// order and record kinds a .NET formatter uses), the binder (decoded graph -> typed records,
// checking every member's wire type and every list element's class) and the JSON form used by
// `quavelo save dump` and `save pack`.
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

// ---- binder ---------------------------------------------------------------------------------

class Binder {
public:
    // Member lookups by field position are remembered per class for up to this many fields.
    static constexpr std::size_t MAX_FIELDS = 16;
    static constexpr std::int16_t UNKNOWN = -2;

    explicit Binder(const NrbfGraph& graph)
        : g(graph),
          arena(RecordArena::Open()),
          warned(graph.classes.size(), false),
          fieldMember(graph.classes.size() * MAX_FIELDS, UNKNOWN),
          memberBase(graph.classes.size() + 1, 0) {
        for (std::size_t c = 0; c < graph.classes.size(); ++c)
            memberBase[c + 1] = memberBase[c] + graph.classes[c].members.size();
        wireChecked.assign(memberBase.back(), 0);
    }
    ~Binder() {
        cache.clear(); // records bound but not handed out release the arena first
        arena->Release();
    }
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    const NrbfGraph& g;
    // Holds the records and list objects; they keep it alive past the binder.
    RecordArena* arena;
    // By object index, for objects referenced more than once: the bound record and its type.
    std::vector<std::shared_ptr<void>> cache;
    std::vector<const std::type_info*> cacheType;
    std::vector<bool> warned;
    // Per class and field position: the member index found for that field (-1 missing).
    std::vector<std::int16_t> fieldMember;
    // Per class member (flattened by memberBase): its wire type was checked once already. A
    // class is always bound as the same C++ type, so one check covers every object of it.
    std::vector<std::size_t> memberBase;
    std::vector<std::uint8_t> wireChecked;

    std::size_t ClassIndex(const NrbfClass& cls) const {
        return static_cast<std::size_t>(&cls - g.classes.data());
    }

    [[noreturn]] void Fail(std::size_t offset, const std::string& message) const {
        throw NrbfError(offset, message);
    }
    const NrbfClass& ClassOf(const NrbfObject& o) const { return g.classes[o.classIndex]; }
    // The object a reference value names, which must be a class record.
    const NrbfObject& Target(const NrbfValue& v, std::string_view what) const {
        const NrbfObject& o = g.objects[v.target];
        if (o.kind != NrbfObject::Kind::Class)
            Fail(v.offset, fmt::format("{}: expected a class record", what));
        return o;
    }
    template <class T>
    std::shared_ptr<T> Cached(std::uint32_t index, std::size_t offset) const {
        if (g.objects[index].refs < 2 || cache.empty() || !cache[index]) return nullptr;
        if (cacheType[index] != &typeid(T))
            Fail(offset, fmt::format("object id {} is referenced as two different types",
                                     g.objects[index].id));
        return std::static_pointer_cast<T>(cache[index]);
    }
    // Only an object referenced more than once can be met again.
    template <class T>
    void Remember(std::uint32_t index, const std::shared_ptr<T>& p) {
        if (g.objects[index].refs < 2) return;
        if (cache.empty()) {
            // Made on the first shared object; most saves have none.
            cache.resize(g.objects.size());
            cacheType.resize(g.objects.size(), nullptr);
        }
        cache[index] = p;
        cacheType[index] = &typeid(T);
    }
    template <class T>
    std::shared_ptr<T> Make() {
        return std::allocate_shared<T>(ArenaAllocator<T>(arena));
    }
};

[[gnu::noinline]] inline int FindMember(const NrbfClass& cls, std::string_view name) {
    for (std::size_t i = 0; i < cls.members.size(); ++i)
        if (cls.members[i].name == name) return static_cast<int>(i);
    return -1;
}

// FindMember for the field at position `field` of the type this class binds as, remembered.
inline int FindMember(Binder& b, const NrbfClass& cls, std::size_t field, std::string_view name) {
    if (field >= Binder::MAX_FIELDS) return FindMember(cls, name);
    std::int16_t& known = b.fieldMember[b.ClassIndex(cls) * Binder::MAX_FIELDS + field];
    if (known == Binder::UNKNOWN) known = static_cast<std::int16_t>(FindMember(cls, name));
    return known;
}

inline std::string WireText(BinaryType t, PrimitiveType p, std::string_view cls) {
    if (t == BinaryType::Primitive) return std::string(Nrbf::PrimitiveName(p));
    if (t == BinaryType::Class || t == BinaryType::SystemClass)
        return fmt::format("{} {}", Nrbf::BinaryTypeName(t), cls);
    return std::string(Nrbf::BinaryTypeName(t));
}

inline std::size_t WireKey(const Binder& b, const NrbfClass& cls, const NrbfMember& m) {
    return b.memberBase[b.ClassIndex(cls)] + static_cast<std::size_t>(&m - cls.members.data());
}

[[gnu::noinline]] inline void CheckWireOnce(Binder& b, const NrbfClass& cls, const NrbfMember& m,
                                            const NrbfValue& v, const WireMember& expected) {
    const std::size_t key = WireKey(b, cls, m);
    bool ok = m.type == expected.type;
    if (ok && (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray))
        ok = m.primitive == expected.primitive;
    if (ok && (m.type == BinaryType::Class || m.type == BinaryType::SystemClass))
        ok = expected.className.find('[') == std::string_view::npos
                 ? m.className == expected.className
                 : m.className == Canonical(expected.className);
    if (ok && m.type == BinaryType::Class) ok = m.library == GAME_LIBRARY_SIMPLE;
    if (!ok)
        b.Fail(v.offset,
               fmt::format("{}.{}: expected {}, got {}", cls.name, m.name,
                           WireText(expected.type, expected.primitive, expected.className),
                           WireText(m.type, m.primitive, m.className)));
    b.wireChecked[key] = true;
}

// Checks a member's wire type against `expected` (a WireMember, or a callable making one) the
// first time the member is met; later objects of the class pay one table read.
template <class E>
void CheckWire(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
               E&& expected) {
    if (b.wireChecked[WireKey(b, cls, m)]) return;
    if constexpr (std::is_invocable_v<E>)
        CheckWireOnce(b, cls, m, v, expected());
    else
        CheckWireOnce(b, cls, m, v, expected);
}

// ---- field codecs ---------------------------------------------------------------------------

template <class M>
struct FieldCodec;

template <class T>
void WriteRecord(Encoder& e, const void* p, std::int32_t id);
template <class T>
std::shared_ptr<T> BindRecord(Binder& b, std::uint32_t index);
template <class T>
Json RecordToJson(const T& record);
template <class T>
void RecordFromJson(const Json& j, const std::string& path, T& out);
template <class T>
void AllowRecord(NrbfAllowList& allow);

inline const char* JsonTypeName(const Json& j) {
    return j.type_name();
}

template <class Prim, PrimitiveType P>
struct PrimitiveCodec {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::Primitive, P, {}, false};
    }
    static void Allow(NrbfAllowList&) {}
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     Prim& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        if constexpr (P == PrimitiveType::Boolean)
            out = v.bits != 0;
        else if constexpr (P == PrimitiveType::Int32)
            out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
        else if constexpr (P == PrimitiveType::Single)
            out = std::bit_cast<float>(static_cast<std::uint32_t>(v.bits));
        else
            out = std::bit_cast<double>(v.bits);
    }
    static void Write(Encoder& e, const Prim& v) {
        if constexpr (P == PrimitiveType::Boolean)
            e.w.Bool(v);
        else if constexpr (P == PrimitiveType::Int32)
            e.w.Int32(v);
        else if constexpr (P == PrimitiveType::Single)
            e.w.Single(v);
        else
            e.w.Double(v);
    }
    static Json ToJson(const Prim& v) {
        if constexpr (P == PrimitiveType::Boolean || P == PrimitiveType::Int32) {
            return Json(v);
        } else {
            if (std::isnan(v)) return Json("NaN");
            if (std::isinf(v)) return Json(v > 0 ? "Infinity" : "-Infinity");
            if constexpr (P == PrimitiveType::Single) {
                // Hold the float's own shortest decimal, so the printer shows 0.1 not 0.100000001.
                char buf[32];
                auto r = std::to_chars(buf, buf + sizeof buf, v);
                double d = 0;
                std::from_chars(buf, r.ptr, d);
                return Json(d);
            } else {
                return Json(v);
            }
        }
    }
    static void FromJson(const Json& j, const std::string& path, Prim& out) {
        if constexpr (P == PrimitiveType::Boolean) {
            if (!j.is_boolean())
                JsonFail(path, fmt::format("expected boolean, got {}", JsonTypeName(j)));
            out = j.get<bool>();
        } else if constexpr (P == PrimitiveType::Int32) {
            if (!j.is_number_integer())
                JsonFail(path, fmt::format("expected int32, got {}", JsonTypeName(j)));
            bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= 0x7FFFFFFFu
                                               : (j.get<std::int64_t>() >= INT32_MIN &&
                                                  j.get<std::int64_t>() <= INT32_MAX);
            if (!fits) JsonFail(path, "expected int32, value out of range");
            out = static_cast<std::int32_t>(j.get<std::int64_t>());
        } else {
            const char* want = P == PrimitiveType::Single ? "single" : "double";
            if (j.is_string()) {
                const auto& s = j.get_ref<const std::string&>();
                if (s == "NaN")
                    out = std::numeric_limits<Prim>::quiet_NaN();
                else if (s == "Infinity")
                    out = std::numeric_limits<Prim>::infinity();
                else if (s == "-Infinity")
                    out = -std::numeric_limits<Prim>::infinity();
                else
                    JsonFail(path, fmt::format("expected {}, got string \"{}\"", want, s));
            } else if (j.is_number()) {
                out = static_cast<Prim>(j.get<double>());
            } else {
                JsonFail(path, fmt::format("expected {}, got {}", want, JsonTypeName(j)));
            }
        }
    }
};

template <>
struct FieldCodec<bool> : PrimitiveCodec<bool, PrimitiveType::Boolean> {};
template <>
struct FieldCodec<int> : PrimitiveCodec<int, PrimitiveType::Int32> {};
template <>
struct FieldCodec<float> : PrimitiveCodec<float, PrimitiveType::Single> {};
template <>
struct FieldCodec<double> : PrimitiveCodec<double, PrimitiveType::Double> {};

template <>
struct FieldCodec<std::string> {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::String, {}, {}, false};
    }
    static void Allow(NrbfAllowList&) {}
    static void BindValue(const Binder& b, const NrbfValue& v, const NrbfClass* cls,
                          std::string_view member, std::string& out) {
        if (v.kind == NrbfValue::Kind::Null) {
            out.clear(); // a null string loads as empty
            return;
        }
        if (v.kind != NrbfValue::Kind::Reference ||
            b.g.objects[v.target].kind != NrbfObject::Kind::String)
            b.Fail(v.offset,
                   fmt::format("{}.{}: expected a string", cls ? cls->name : "list", member));
        out = b.g.objects[v.target].text;
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     std::string& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        BindValue(b, v, &cls, m.name, out);
    }
    static void Write(Encoder& e, const std::string& s) { e.Str(s); }
    static Json ToJson(const std::string& s) { return Json(s); }
    static void FromJson(const Json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) JsonFail(path, fmt::format("expected string, got {}", JsonTypeName(j)));
        out = j.get<std::string>();
    }
};

// A record's string member: ObjectNull loads as a null string and is written back as one.
template <>
struct FieldCodec<RecordString> {
    static WireMember Wire(std::string_view name) { return FieldCodec<std::string>::Wire(name); }
    static void Allow(NrbfAllowList&) {}
    static void BindValue(const Binder& b, const NrbfValue& v, const NrbfClass* cls,
                          std::string_view member, RecordString& out) {
        if (v.kind == NrbfValue::Kind::Null) {
            out = RecordString::Null();
            return;
        }
        if (v.kind != NrbfValue::Kind::Reference ||
            b.g.objects[v.target].kind != NrbfObject::Kind::String)
            b.Fail(v.offset,
                   fmt::format("{}.{}: expected a string", cls ? cls->name : "list", member));
        out = b.g.objects[v.target].text;
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     RecordString& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        BindValue(b, v, &cls, m.name, out);
    }
    static void Write(Encoder& e, const RecordString& s) {
        if (s.IsNull())
            e.w.Null();
        else
            e.Str(s);
    }
    static Json ToJson(const RecordString& s) {
        return s.IsNull() ? Json(nullptr) : Json(static_cast<const std::string&>(s));
    }
    static void FromJson(const Json& j, const std::string& path, RecordString& out) {
        if (j.is_null()) {
            out = RecordString::Null();
            return;
        }
        if (!j.is_string())
            JsonFail(path, fmt::format("expected string or null, got {}", JsonTypeName(j)));
        out = j.get_ref<const std::string&>();
    }
};

template <>
struct FieldCodec<DateTime> {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::Primitive, PrimitiveType::DateTime, {}, false};
    }
    static void Allow(NrbfAllowList&) {}
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     DateTime& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        out = DateTime::FromRaw(v.bits);
    }
    static void Write(Encoder& e, const DateTime& v) { e.w.UInt64(v.raw); }
    static Json ToJson(const DateTime& v) {
        Json j = Json::object();
        j["ticks"] = v.Ticks();
        j["kind"] = static_cast<int>(v.Kind());
        return j;
    }
    static void FromJson(const Json& j, const std::string& path, DateTime& out) {
        if (!j.is_object())
            JsonFail(path, fmt::format("expected date-time object, got {}", JsonTypeName(j)));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ticks" && it.key() != "kind")
                JsonFail(path + "." + it.key(), "unknown member");
        if (!j.contains("ticks") || !j["ticks"].is_number_integer())
            JsonFail(path + ".ticks", "expected int64");
        if (!j.contains("kind") || !j["kind"].is_number_integer())
            JsonFail(path + ".kind", "expected int32");
        std::int64_t ticks = j["ticks"].get<std::int64_t>();
        std::int64_t kind = j["kind"].get<std::int64_t>();
        if (j["ticks"].is_number_unsigned() && j["ticks"].get<std::uint64_t>() > INT64_MAX)
            ticks = -1;
        if (ticks < 0 || ticks > Nrbf::MAX_DATETIME_TICKS)
            JsonFail(path + ".ticks", "out of range");
        if (kind < 0 || kind > 3) JsonFail(path + ".kind", "expected 0..3");
        out = DateTime::FromTicks(ticks, static_cast<DateTimeKind>(kind));
    }
};

template <>
struct FieldCodec<TimeSpan> {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::Primitive, PrimitiveType::TimeSpan, {}, false};
    }
    static void Allow(NrbfAllowList& a) { a.Add("System.TimeSpan", ""); }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     TimeSpan& out) {
        // The primitive form, a typed primitive in an object slot, or the boxed struct.
        if (v.kind == NrbfValue::Kind::Primitive && v.primitive == PrimitiveType::TimeSpan &&
            (m.type == BinaryType::Primitive || m.type == BinaryType::Object)) {
            out.ticks = static_cast<std::int64_t>(v.bits);
            return;
        }
        if (v.kind == NrbfValue::Kind::Reference &&
            (m.type == BinaryType::Object ||
             (m.type == BinaryType::SystemClass && m.className == "System.TimeSpan"))) {
            const NrbfObject& o = b.Target(v, m.name);
            const NrbfClass& box = b.ClassOf(o);
            int t = FindMember(box, "_ticks");
            if (box.name == "System.TimeSpan" && t >= 0 &&
                box.members[t].type == BinaryType::Primitive &&
                box.members[t].primitive == PrimitiveType::Int64) {
                out.ticks = static_cast<std::int64_t>(b.g.Value(o, t).bits);
                return;
            }
        }
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        b.Fail(v.offset, fmt::format("{}.{}: expected a TimeSpan", cls.name, m.name));
    }
    static void Write(Encoder& e, const TimeSpan& v) { e.w.Int64(v.ticks); }
    static Json ToJson(const TimeSpan& v) {
        Json j = Json::object();
        j["ticks"] = v.ticks;
        return j;
    }
    static void FromJson(const Json& j, const std::string& path, TimeSpan& out) {
        if (!j.is_object())
            JsonFail(path, fmt::format("expected time-span object, got {}", JsonTypeName(j)));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ticks") JsonFail(path + "." + it.key(), "unknown member");
        if (!j.contains("ticks") || !j["ticks"].is_number_integer() ||
            (j["ticks"].is_number_unsigned() && j["ticks"].get<std::uint64_t>() > INT64_MAX))
            JsonFail(path + ".ticks", "expected int64");
        out.ticks = j["ticks"].get<std::int64_t>();
    }
};

// The never-saved callback of the world record: always written as null.
template <>
struct FieldCodec<std::function<void(double)>> {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::SystemClass, {}, ACTION_OF_DOUBLE, false};
    }
    static void Allow(NrbfAllowList& a) { a.AddAlias(std::string(ACTION_OF_DOUBLE)); }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     std::function<void(double)>&) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        if (v.kind != NrbfValue::Kind::Null)
            b.Fail(v.offset,
                   fmt::format("{}.{}: a saved delegate is not loaded", cls.name, m.name));
    }
    static void Write(Encoder& e, const std::function<void(double)>&) { e.w.Null(); }
    static Json ToJson(const std::function<void(double)>&) { return Json(nullptr); }
    static void FromJson(const Json& j, const std::string& path, std::function<void(double)>&) {
        if (!j.is_null()) JsonFail(path, fmt::format("expected null, got {}", JsonTypeName(j)));
    }
};

// Enumerations travel as a boxed record with one member value__.
template <EnumRecord T>
struct FieldCodec<T> {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::Class, {}, RecordTraits<T>::TYPE_NAME, true};
    }
    static void Allow(NrbfAllowList& a) {
        a.Add(std::string(RecordTraits<T>::TYPE_NAME), std::string(GAME_LIBRARY_SIMPLE));
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     T& out) {
        if (m.type == BinaryType::Primitive && m.primitive == PrimitiveType::Int32) {
            out = static_cast<T>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits)));
            return;
        }
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        if (v.kind != NrbfValue::Kind::Reference)
            b.Fail(v.offset, fmt::format("{}.{}: expected a {} record", cls.name, m.name,
                                         RecordTraits<T>::TYPE_NAME));
        const NrbfObject& o = b.Target(v, m.name);
        const NrbfClass& box = b.ClassOf(o);
        int i = FindMember(box, "value__");
        if (box.name != RecordTraits<T>::TYPE_NAME || box.library != GAME_LIBRARY_SIMPLE || i < 0 ||
            box.members[i].type != BinaryType::Primitive ||
            box.members[i].primitive != PrimitiveType::Int32)
            b.Fail(v.offset, fmt::format("{}.{}: {} is not a {} record", cls.name, m.name, box.name,
                                         RecordTraits<T>::TYPE_NAME));
        out = static_cast<T>(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(b.g.Value(o, i).bits)));
    }
    static void Write(Encoder& e, const T& v) {
        static constexpr WireMember MEMBERS[] = {
            {"value__", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        std::int32_t id = -(e.nextId++);
        e.Begin(id, LayoutSlot<T>(), RecordTraits<T>::TYPE_NAME, MEMBERS, false);
        e.w.Int32(static_cast<std::int32_t>(v));
    }
    static Json ToJson(const T& v) { return Json(static_cast<int>(v)); }
    static void FromJson(const Json& j, const std::string& path, T& out) {
        int raw = 0;
        FieldCodec<int>::FromJson(j, path, raw);
        out = static_cast<T>(raw);
    }
};

// The list object's three members, shared by record lists and string lists.
struct ListParts {
    const NrbfObject* array = nullptr;
    std::int32_t size = 0;
};

inline ListParts BindListObject(Binder& b, const NrbfObject& list, const NrbfClass& cls,
                                const WireMember& items) {
    int i = FindMember(b, cls, 0, "_items"), s = FindMember(b, cls, 1, "_size"),
        ver = FindMember(b, cls, 2, "_version");
    if (i < 0 || s < 0 || ver < 0)
        b.Fail(list.offset, fmt::format("{}: missing member {}", cls.name,
                                        i < 0   ? "_items"
                                        : s < 0 ? "_size"
                                                : "_version"));
    const NrbfValue& iv = b.g.Value(list, i);
    const NrbfValue& sv = b.g.Value(list, s);
    CheckWire(b, cls, cls.members[i], iv, items);
    CheckWire(b, cls, cls.members[s], sv,
              WireMember{"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false});
    CheckWire(b, cls, cls.members[ver], b.g.Value(list, ver),
              WireMember{"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false});
    if (iv.kind != NrbfValue::Kind::Reference ||
        b.g.objects[iv.target].kind != NrbfObject::Kind::Array)
        b.Fail(iv.offset, fmt::format("{}._items: expected an array", cls.name));
    ListParts parts;
    parts.array = &b.g.objects[iv.target];
    parts.size = static_cast<std::int32_t>(static_cast<std::uint32_t>(sv.bits));
    if (parts.size < 0 || static_cast<std::uint32_t>(parts.size) > parts.array->length)
        b.Fail(sv.offset, fmt::format("{}._size {} outside [0, {}]", cls.name, parts.size,
                                      parts.array->length));
    return parts;
}

// Calls bind(value) for each of the first `size` slots (null runs included, not expanded
// beyond `size`).
template <class F>
void ForEachSlot(const Binder& b, const NrbfObject& array, std::int32_t size, F&& bind) {
    std::uint32_t left = static_cast<std::uint32_t>(size);
    for (std::uint32_t k = 0; k < array.count && left > 0; ++k) {
        const auto& slot = b.g.slots[array.first + k];
        std::uint32_t n = std::min(slot.count, left);
        for (std::uint32_t r = 0; r < n; ++r) bind(slot.value);
        left -= n;
    }
}

template <class E>
std::shared_ptr<E> BindElement(Binder& b, const NrbfValue& v);

template <class E>
struct FieldCodec<RecordList<E>> {
    using Vec = std::vector<std::shared_ptr<E>>;
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::SystemClass, {}, ListTypeName<E>(), false};
    }
    static WireMember ItemsWire() {
        return {"_items", BinaryType::Class, {}, ArrayTypeName<E>(), true};
    }
    static void Allow(NrbfAllowList& a) {
        a.Add(CanonicalListTypeName<E>(), "");
        a.AddAlias(ListTypeName<E>());
        AllowConcrete(a, typename ConcreteOf<E>::Type{});
    }
    template <class... C>
    static void AllowConcrete(NrbfAllowList& a, TypeList<C...>) {
        (AllowRecord<C>(a), ...);
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     RecordList<E>& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        if (v.kind == NrbfValue::Kind::Null) {
            out = nullptr;
            return;
        }
        if (v.kind != NrbfValue::Kind::Reference)
            b.Fail(v.offset, fmt::format("{}.{}: expected a list", cls.name, m.name));
        const NrbfObject& list = b.Target(v, m.name);
        const NrbfClass& lc = b.ClassOf(list);
        if (lc.name != CanonicalListTypeName<E>())
            b.Fail(v.offset, fmt::format("{}.{}: {} is not a list of {}", cls.name, m.name, lc.name,
                                         RecordTraits<E>::TYPE_NAME));
        if (auto cached = b.Cached<Vec>(v.target, v.offset)) {
            out = cached;
            return;
        }
        ListParts parts = BindListObject(b, list, lc, ItemsWire());
        const NrbfObject& array = *parts.array;
        if (array.elementType != BinaryType::Class ||
            array.elementClass != RecordTraits<E>::TYPE_NAME ||
            array.elementLibrary != GAME_LIBRARY_SIMPLE)
            b.Fail(array.offset, fmt::format("{}._items: array elements are not {}", lc.name,
                                             RecordTraits<E>::TYPE_NAME));
        auto vec = b.Make<Vec>();
        vec->reserve(static_cast<std::size_t>(parts.size));
        b.Remember(v.target, vec);
        ForEachSlot(b, array, parts.size,
                    [&](const NrbfValue& slot) { vec->push_back(BindElement<E>(b, slot)); });
        out = std::move(vec);
    }
    static void Write(Encoder& e, const RecordList<E>& list) {
        if (!list) {
            e.w.Null();
            return;
        }
        e.Ref(list.get(), &WriteList);
    }
    static void WriteList(Encoder& e, const void* p, std::int32_t id) {
        static const WireMember MEMBERS[] = {
            ItemsWire(),
            {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        const Vec& vec = *static_cast<const Vec*>(p);
        e.Begin(id, LayoutSlot<RecordList<E>>(), ListTypeName<E>(), MEMBERS, true);
        std::int32_t arrayId = e.nextId++;
        e.queue.push_back({p, arrayId, &WriteArray});
        e.w.Reference(arrayId);
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
    }
    static void WriteArray(Encoder& e, const void* p, std::int32_t id) {
        const Vec& vec = *static_cast<const Vec*>(p);
        std::size_t cap = ListCapacity(vec.size());
        e.w.BinaryArrayOfClass(id, static_cast<std::int32_t>(cap), RecordTraits<E>::TYPE_NAME,
                               e.gameLibrary);
        std::uint32_t nulls = 0;
        for (const auto& item : vec) {
            if (!item) {
                ++nulls;
                continue;
            }
            e.w.Nulls(nulls);
            nulls = 0;
            e.Ref(item.get(), &WriteElement);
        }
        e.w.Nulls(nulls + static_cast<std::uint32_t>(cap - vec.size()));
    }
    template <class C, class... Rest>
    static bool WriteAs(Encoder& e, const E* p, std::int32_t id, TypeList<C, Rest...>) {
        if (const C* c = dynamic_cast<const C*>(p)) {
            WriteRecord<C>(e, c, id);
            return true;
        }
        if constexpr (sizeof...(Rest) > 0) return WriteAs(e, p, id, TypeList<Rest...>{});
        return false;
    }
    static void WriteElement(Encoder& e, const void* p, std::int32_t id) {
        if (!WriteAs(e, static_cast<const E*>(p), id, typename ConcreteOf<E>::Type{}))
            throw std::logic_error(
                fmt::format("a list of {} holds a class the save format does not know",
                            RecordTraits<E>::TYPE_NAME));
    }
    static Json ToJson(const RecordList<E>& list) {
        if (!list) return Json(nullptr);
        Json arr = Json::array();
        for (const auto& item : *list)
            arr.push_back(item ? ElementToJson(*item, typename ConcreteOf<E>::Type{})
                               : Json(nullptr));
        return arr;
    }
    template <class C, class... Rest>
    static Json ElementToJson(const E& item, TypeList<C, Rest...>) {
        if (const C* c = dynamic_cast<const C*>(&item)) return RecordToJson(*c);
        if constexpr (sizeof...(Rest) > 0) return ElementToJson(item, TypeList<Rest...>{});
        throw std::logic_error("record of a class the save format does not know");
    }
    static void FromJson(const Json& j, const std::string& path, RecordList<E>& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_array())
            JsonFail(path, fmt::format("expected array or null, got {}", JsonTypeName(j)));
        out = std::make_shared<Vec>();
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string at = fmt::format("{}[{}]", path, i);
            const Json& item = j[i];
            if (item.is_null()) {
                out->push_back(nullptr);
                continue;
            }
            if (!item.is_object() || !item.contains("$type") || !item["$type"].is_string())
                JsonFail(at,
                         fmt::format("expected a record with $type, got {}", JsonTypeName(item)));
            out->push_back(ElementFromJson(item, at, typename ConcreteOf<E>::Type{}));
        }
    }
    template <class C, class... Rest>
    static std::shared_ptr<E> ElementFromJson(const Json& j, const std::string& path,
                                              TypeList<C, Rest...>) {
        if (j["$type"].get_ref<const std::string&>() == RecordTraits<C>::TYPE_NAME) {
            auto c = std::make_shared<C>();
            RecordFromJson(j, path, *c);
            return c;
        }
        if constexpr (sizeof...(Rest) > 0) return ElementFromJson(j, path, TypeList<Rest...>{});
        JsonFail(path + ".$type",
                 fmt::format("{} does not fit a list of {}", j["$type"].get<std::string>(),
                             RecordTraits<E>::TYPE_NAME));
    }
};

template <>
struct FieldCodec<StringList> {
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::SystemClass, {}, StringListTypeName(), false};
    }
    static WireMember ItemsWire() { return {"_items", BinaryType::StringArray, {}, {}, false}; }
    static void Allow(NrbfAllowList& a) {
        a.Add(CanonicalStringListTypeName(), "");
        a.AddAlias(StringListTypeName());
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     StringList& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        if (v.kind == NrbfValue::Kind::Null) {
            out = nullptr;
            return;
        }
        if (v.kind != NrbfValue::Kind::Reference)
            b.Fail(v.offset, fmt::format("{}.{}: expected a list", cls.name, m.name));
        const NrbfObject& list = b.Target(v, m.name);
        const NrbfClass& lc = b.ClassOf(list);
        if (lc.name != CanonicalStringListTypeName())
            b.Fail(v.offset,
                   fmt::format("{}.{}: {} is not a list of strings", cls.name, m.name, lc.name));
        using Vec = RecordStrings;
        if (auto cached = b.Cached<Vec>(v.target, v.offset)) {
            out = cached;
            return;
        }
        ListParts parts = BindListObject(b, list, lc, ItemsWire());
        if (parts.array->elementType != BinaryType::String)
            b.Fail(parts.array->offset, fmt::format("{}._items: not a string array", lc.name));
        auto vec = b.Make<Vec>();
        vec->reserve(static_cast<std::size_t>(parts.size));
        b.Remember(v.target, vec);
        ForEachSlot(b, *parts.array, parts.size, [&](const NrbfValue& slot) {
            FieldCodec<RecordString>::BindValue(b, slot, nullptr, "_items", vec->emplace_back());
        });
        out = std::move(vec);
    }
    static void Write(Encoder& e, const StringList& list) {
        if (!list) {
            e.w.Null();
            return;
        }
        e.Ref(list.get(), &WriteList);
    }
    static void WriteList(Encoder& e, const void* p, std::int32_t id) {
        static const WireMember MEMBERS[] = {
            ItemsWire(),
            {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        const auto& vec = *static_cast<const RecordStrings*>(p);
        e.Begin(id, LayoutSlot<StringList>(), StringListTypeName(), MEMBERS, true);
        std::int32_t arrayId = e.nextId++;
        e.queue.push_back({p, arrayId, &WriteArray});
        e.w.Reference(arrayId);
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
    }
    static void WriteArray(Encoder& e, const void* p, std::int32_t id) {
        const auto& vec = *static_cast<const RecordStrings*>(p);
        std::size_t cap = ListCapacity(vec.size());
        e.w.ArraySingleString(id, static_cast<std::int32_t>(cap));
        for (const auto& s : vec) FieldCodec<RecordString>::Write(e, s);
        e.w.Nulls(static_cast<std::uint32_t>(cap - vec.size()));
    }
    static Json ToJson(const StringList& list) {
        if (!list) return Json(nullptr);
        Json arr = Json::array();
        for (const auto& s : *list) arr.push_back(FieldCodec<RecordString>::ToJson(s));
        return arr;
    }
    static void FromJson(const Json& j, const std::string& path, StringList& out) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_array())
            JsonFail(path, fmt::format("expected array or null, got {}", JsonTypeName(j)));
        out = std::make_shared<RecordStrings>();
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<RecordString>::FromJson(j[i], fmt::format("{}[{}]", path, i),
                                               out->emplace_back());
    }
};

// ---- records --------------------------------------------------------------------------------

template <class T>
const auto& WireMembersOf() {
    static const auto members = std::apply(
        [](const auto&... f) {
            return std::array<WireMember, sizeof...(f)>{
                FieldCodec<typename std::decay_t<decltype(f)>::Type>::Wire(f.name)...};
        },
        RecordTraits<T>::FIELDS);
    return members;
}

template <class T>
void WriteRecord(Encoder& e, const void* p, std::int32_t id) {
    const T& record = *static_cast<const T*>(p);
    e.Begin(id, LayoutSlot<T>(), RecordTraits<T>::TYPE_NAME, WireMembersOf<T>(), false);
    std::apply(
        [&](const auto&... f) {
            (FieldCodec<typename std::decay_t<decltype(f)>::Type>::Write(e, record.*(f.member)),
             ...);
        },
        RecordTraits<T>::FIELDS);
}

template <class T>
void BindFields(Binder& b, const NrbfObject& o, T& out) {
    const NrbfClass& cls = b.ClassOf(o);
    std::size_t position = 0;
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                int i = FindMember(b, cls, position++, field.name);
                if (i < 0)
                    b.Fail(o.offset, fmt::format("{}: missing member {}", cls.name, field.name));
                FieldCodec<typename std::decay_t<decltype(field)>::Type>::Bind(
                    b, cls, cls.members[i], b.g.Value(o, i), out.*(field.member));
            };
            (one(f), ...);
        },
        RecordTraits<T>::FIELDS);
    if (!b.warned[o.classIndex]) {
        b.warned[o.classIndex] = true;
        for (const auto& m : cls.members) {
            bool known = std::apply([&](const auto&... f) { return ((f.name == m.name) || ...); },
                                    RecordTraits<T>::FIELDS);
            if (!known)
                platform::Log::Warningf("saves", "offset {:#x}: {}: unknown member {} skipped",
                                        cls.offset, cls.name, m.name);
        }
    }
}

template <class T>
std::shared_ptr<T> BindRecord(Binder& b, std::uint32_t index) {
    const NrbfObject& o = b.g.objects[index];
    if (auto cached = b.Cached<T>(index, o.offset)) return cached;
    auto record = b.Make<T>();
    b.Remember(index, record);
    BindFields(b, o, *record);
    return record;
}

template <class E, class C, class... Rest>
std::shared_ptr<E> BindAs(Binder& b, const NrbfValue& v, const NrbfClass& cls,
                          TypeList<C, Rest...>) {
    if (cls.name == RecordTraits<C>::TYPE_NAME && cls.library == GAME_LIBRARY_SIMPLE)
        return BindRecord<C>(b, v.target);
    if constexpr (sizeof...(Rest) > 0) {
        return BindAs<E>(b, v, cls, TypeList<Rest...>{});
    } else {
        b.Fail(v.offset,
               fmt::format("{} does not fit a list of {}", cls.name, RecordTraits<E>::TYPE_NAME));
    }
}

template <class E>
std::shared_ptr<E> BindElement(Binder& b, const NrbfValue& v) {
    if (v.kind == NrbfValue::Kind::Null) return nullptr;
    if (v.kind != NrbfValue::Kind::Reference)
        b.Fail(v.offset, fmt::format("list of {}: expected a record", RecordTraits<E>::TYPE_NAME));
    const NrbfObject& o = b.Target(v, RecordTraits<E>::TYPE_NAME);
    return BindAs<E>(b, v, b.ClassOf(o), typename ConcreteOf<E>::Type{});
}

template <class T>
Json RecordToJson(const T& record) {
    Json j = Json::object();
    j["$type"] = RecordTraits<T>::TYPE_NAME;
    std::apply(
        [&](const auto&... f) {
            ((j[std::string(f.name)] =
                  FieldCodec<typename std::decay_t<decltype(f)>::Type>::ToJson(record.*(f.member))),
             ...);
        },
        RecordTraits<T>::FIELDS);
    return j;
}

template <class T>
void RecordFromJson(const Json& j, const std::string& path, T& out) {
    if (!j.is_object()) JsonFail(path, fmt::format("expected object, got {}", JsonTypeName(j)));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "$type") continue;
        bool known = std::apply([&](const auto&... f) { return ((f.name == it.key()) || ...); },
                                RecordTraits<T>::FIELDS);
        if (!known)
            JsonFail(path + "." + it.key(),
                     fmt::format("unknown member of {}", RecordTraits<T>::TYPE_NAME));
    }
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                std::string at = path + "." + std::string(field.name);
                auto it = j.find(std::string(field.name));
                if (it == j.end()) JsonFail(at, "missing");
                FieldCodec<typename std::decay_t<decltype(field)>::Type>::FromJson(
                    *it, at, out.*(field.member));
            };
            (one(f), ...);
        },
        RecordTraits<T>::FIELDS);
}

template <class T>
void AllowRecord(NrbfAllowList& allow) {
    allow.Add(std::string(RecordTraits<T>::TYPE_NAME), std::string(GAME_LIBRARY_SIMPLE));
    std::apply(
        [&](const auto&... f) {
            (FieldCodec<typename std::decay_t<decltype(f)>::Type>::Allow(allow), ...);
        },
        RecordTraits<T>::FIELDS);
}

// ---- roots ----------------------------------------------------------------------------------

// Every root type the program can decode adds its record tree here (RootCodec does it for each
// root it is instantiated for), so the saves layer needs no list of the game's records.
void RegisterRootAllowList(void (*allow)(NrbfAllowList&));
// The allow-list of every type any save file may contain: all registered roots together. A
// file's root type is checked when it binds, so a wrong root reads as "root is X, expected Y".
const NrbfAllowList& SchemaAllowList();

template <class T>
struct RootCodec {
    // Appends the stream to `out` (normally empty; its capacity is reused).
    static void EncodeInto(const T& root, std::string& out) {
        thread_local EncodeState shared;
        EncodeState nested; // only if a record's writer saved again while encoding
        EncodeState& state = shared.busy ? nested : shared;
        struct Busy {
            EncodeState& s;
            explicit Busy(EncodeState& state) : s(state) { s.busy = true; }
            ~Busy() { s.busy = false; }
        } busy(state);
        state.Reset();
        const std::size_t start = out.size();
        out.reserve(start + state.lastSize);
        Encoder e(out, state);
        std::int32_t rootId = e.nextId++;
        e.w.Header(rootId);
        e.gameLibrary = e.nextId++;
        e.w.Library(e.gameLibrary, Nrbf::GAME_LIBRARY);
        WriteRecord<T>(e, &root, rootId);
        for (std::size_t i = 0; i < e.queue.size(); ++i) {
            auto job = e.queue[i];
            job.write(e, job.object, job.id);
        }
        e.w.MessageEnd();
        state.lastSize = out.size() - start;
    }
    static std::string Encode(const T& root) {
        std::string out;
        EncodeInto(root, out);
        return out;
    }
    static std::shared_ptr<T> Bind(const NrbfGraph& g) {
        (void)registered;
        Binder b(g);
        const NrbfClass& cls = b.ClassOf(g.Root());
        if (cls.name != RecordTraits<T>::TYPE_NAME || cls.library != GAME_LIBRARY_SIMPLE)
            b.Fail(g.Root().offset,
                   fmt::format("root is {}, expected {}", cls.name, RecordTraits<T>::TYPE_NAME));
        return BindRecord<T>(b, g.root);
    }
    // Throws NrbfError.
    static std::shared_ptr<T> Decode(std::string_view bytes) {
        // The graph is bound at once; only its (small) tables are kept, for the next load.
        thread_local NrbfGraph graph;
        struct ClearOnExit {
            NrbfGraph& g;
            ~ClearOnExit() { g.Clear(); }
        } clear{graph};
        Nrbf::NrbfReader::DecodeInto(bytes, SchemaAllowList(), graph);
        return Bind(graph);
    }
    static Json ToJson(const T& root) { return RecordToJson(root); }

private:
    static inline const bool registered = (RegisterRootAllowList(&AllowRecord<T>), true);

public:
    // Throws JsonSchemaError.
    static std::shared_ptr<T> FromJson(const Json& j) {
        if (!j.is_object() || !j.contains("$type") || j["$type"] != RecordTraits<T>::TYPE_NAME)
            JsonFail("$.$type", fmt::format("expected {}", RecordTraits<T>::TYPE_NAME));
        auto root = std::make_shared<T>();
        RecordFromJson(j, "$", *root);
        return root;
    }
};

} // namespace Saves
