// How each member type of a record is written, bound and shown as JSON: primitives, strings,
// dates, enumerations, record lists and string lists.
#pragma once

#include "core/saves/RecordBinder.h"
#include "core/saves/RecordEncoder.h"

namespace Saves {

// ---- field codecs ---------------------------------------------------------------------------

template <class M>
struct FieldCodec;

// Record lists below need these four record operations and the allow-list walk for their elements,
// while a record is itself made of fields, so the declarations have to come first to let the two
// sides call each other.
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

// Covers exactly four wire types: Boolean, Int32, Single and Double. The last branch of each if
// constexpr chain takes whatever P is left as a double, so another primitive needs a branch of its
// own in Bind, Write, ToJson and FromJson.
template <class Prim, PrimitiveType P>
struct PrimitiveCodec {
    // The five parts are the member name, its binary type, its primitive type, its class name and
    // a flag that the codecs here set only for types of the game's library. Bind checks a decoded
    // member against the same description that a record's layout is written from, so a change here
    // alters both directions.
    static WireMember Wire(std::string_view name) {
        return {name, BinaryType::Primitive, P, {}, false};
    }
    // A primitive names no class in the stream, so it has nothing to add to the allow-list.
    static void Allow(NrbfAllowList&) {}
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     Prim& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        // bits is 64 wide, and narrower values sit in its low half. Int32 and Single reinterpret
        // those 32 bits instead of converting the number: 0xFFFFFFFF becomes -1 as an Int32, and
        // 0x3F800000 becomes 1.0f as a Single.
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
            // JSON numbers cannot express NaN or the infinities, so these three travel as strings,
            // in the exact spellings that FromJson accepts.
            if (std::isnan(v)) return Json("NaN");
            if (std::isinf(v)) return Json(v > 0 ? "Infinity" : "-Infinity");
            if constexpr (P == PrimitiveType::Single) {
                // Hold the float's own shortest decimal, so the printer shows 0.1 not 0.100000001.
                char buf[32];
                // to_chars without a precision writes the fewest digits that read back as the same
                // float, and adds no terminator, so from_chars is bounded by r.ptr. A sign, nine
                // digits, a point and an exponent fit easily in 32 bytes.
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
            // A number with a fraction part, even 1.0, is not an integer to the JSON library and
            // is refused here.
            if (!j.is_number_integer())
                JsonFail(path, fmt::format("expected int32, got {}", JsonTypeName(j)));
            // Unsigned values are compared as uint64 first, because reading one as int64 could
            // wrap into range: 18446744073709551615 would turn into -1 and pass. With the split,
            // 2147483647 fits and 2147483648 does not.
            bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= 0x7FFFFFFFu
                                               : (j.get<std::int64_t>() >= INT32_MIN &&
                                                  j.get<std::int64_t>() <= INT32_MAX);
            if (!fits) JsonFail(path, "expected int32, value out of range");
            out = static_cast<std::int32_t>(j.get<std::int64_t>());
        } else {
            const char* want = P == PrimitiveType::Single ? "single" : "double";
            // Strings are accepted only for the three values that have no JSON number; a quoted
            // number such as "1.5" is an error.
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
                // Any JSON number will do, so a hand-written 5 loads as 5.0. For a Single the
                // double is narrowed here, which undoes the widening done in ToJson.
                out = static_cast<Prim>(j.get<double>());
            } else {
                JsonFail(path, fmt::format("expected {}, got {}", want, JsonTypeName(j)));
            }
        }
    }
};

// The C++ type of a member picks its wire type through these specializations. The primary template
// is only declared, so a record member of a type without a codec fails to compile instead of being
// skipped.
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
    // Split from Bind because it looks at the value alone, without the declared member type. cls
    // may be null when the value belongs to no class member, and the error then says "list" in
    // place of a class name.
    static void BindValue(const Binder& b, const NrbfValue& v, const NrbfClass* cls,
                          std::string_view member, std::string& out) {
        if (v.kind == NrbfValue::Kind::Null) {
            out.clear(); // a null string loads as empty
            return;
        }
        // target is an index into the graph's objects only when the value is a reference, so the
        // kind test has to come first. The lines after this rely on Fail not returning.
        if (v.kind != NrbfValue::Kind::Reference ||
            b.g.objects[v.target].kind != NrbfObject::Kind::String)
            b.Fail(v.offset,
                   fmt::format("{}.{}: expected a string", cls ? cls->name : "list", member));
        // The text is copied into the record, which matters because DecodeGraph clears the graph
        // as soon as binding ends.
        out = b.g.objects[v.target].text;
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     std::string& out) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        BindValue(b, v, &cls, m.name, out);
    }
    // Str writes the text once and later equal strings as references to its id. An empty string is
    // written as a real string, so a null that Bind turned into an empty one does not come back as
    // null; a RecordString member keeps the difference.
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
    // The wire form is the same as for std::string, so a member can change between the two C++
    // types without changing the layout. They differ only in how they treat null.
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
    // Null and empty stay apart: null becomes a null record with no id, while an empty string goes
    // through Str and takes part in the sharing of equal strings.
    static void Write(Encoder& e, const RecordString& s) {
        if (s.IsNull())
            e.w.Null();
        else
            e.Str(s);
    }
    static Json ToJson(const RecordString& s) {
        return s.IsNull() ? Json(nullptr) : Json(static_cast<const std::string&>(s));
    }
    // The counterpart of ToJson: JSON null gives a null string and "" gives an empty one. A member
    // that is absent altogether is not this method's concern, since it is handed a value.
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
    // On the wire a date is a primitive of its own type. Bind hands its 64 bits whole to FromRaw
    // and Write emits raw whole, so ticks and kind are taken apart only for the JSON form.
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
        // Unknown keys are refused before the required ones are read, so a misspelt "tick" is
        // reported under its own name rather than as a missing "ticks".
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ticks" && it.key() != "kind")
                JsonFail(path + "." + it.key(), "unknown member");
        // contains has to run before the lookup, because operator[] on a const JSON object must
        // not be given a key that is absent. Both members are required; there is no default kind.
        if (!j.contains("ticks") || !j["ticks"].is_number_integer())
            JsonFail(path + ".ticks", "expected int64");
        if (!j.contains("kind") || !j["kind"].is_number_integer())
            JsonFail(path + ".kind", "expected int32");
        std::int64_t ticks = j["ticks"].get<std::int64_t>();
        std::int64_t kind = j["kind"].get<std::int64_t>();
        // An unsigned value above INT64_MAX has no int64 form, so it is set to -1, which the range
        // check below then reports as out of range. A kind that large needs no such step, because
        // it wraps to a negative number and fails the test for kind < 0.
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
    // A time span can arrive as a boxed struct, which names its class in the stream, so unlike the
    // other primitives it has to be on the allow-list that the reader is given.
    static void Allow(NrbfAllowList& a) { a.Add("System.TimeSpan", ""); }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     TimeSpan& out) {
        // The primitive form, a typed primitive in an object slot, or the boxed struct.
        if (v.kind == NrbfValue::Kind::Primitive && v.primitive == PrimitiveType::TimeSpan &&
            (m.type == BinaryType::Primitive || m.type == BinaryType::Object)) {
            // ticks is signed, so the bits are reinterpreted and a negative span keeps its sign.
            out.ticks = static_cast<std::int64_t>(v.bits);
            return;
        }
        // The boxed form is accepted from a slot declared as object or as System.TimeSpan itself.
        // The class of the target object is still checked below, because an object slot may point
        // at anything.
        if (v.kind == NrbfValue::Kind::Reference &&
            (m.type == BinaryType::Object ||
             (m.type == BinaryType::SystemClass && m.className == "System.TimeSpan"))) {
            const NrbfObject& o = b.Target(v, m.name);
            const NrbfClass& box = b.ClassOf(o);
            int t = FindMember(box, "_ticks");
            // t is tested before members[t] is touched, since FindMember gives a negative index
            // for a missing member. A box that fails any of these tests falls through to the
            // errors below.
            if (box.name == "System.TimeSpan" && t >= 0 &&
                box.members[t].type == BinaryType::Primitive &&
                box.members[t].primitive == PrimitiveType::Int64) {
                out.ticks = static_cast<std::int64_t>(b.g.Value(o, t).bits);
                return;
            }
        }
        // Reached only when no accepted form matched. CheckWire goes first so that a wrong
        // declared type gets its own message; if the declaration is right but the value is not,
        // the Fail below reports that.
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        b.Fail(v.offset, fmt::format("{}.{}: expected a TimeSpan", cls.name, m.name));
    }
    // Whatever form was loaded, the primitive one is written, so a boxed span turns into a plain
    // primitive at the next save.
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
        // Negative ticks are valid here, unlike in a date. The unsigned test is therefore needed:
        // 9223372036854775808 would otherwise wrap to the most negative span and be accepted.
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
    // The value is null, but the member's layout still names the delegate type, so that name has
    // to be known to the allow-list.
    static void Allow(NrbfAllowList& a) { a.AddAlias(std::string(ACTION_OF_DOUBLE)); }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     std::function<void(double)>&) {
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        // The output parameter is unnamed and untouched: a callback already set on the record
        // survives the load. A delegate that is really present in the stream is an error, not
        // something to drop silently.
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
    // The enumeration's box is a class of the game's library, so it is registered under both its
    // type name and that library.
    static void Allow(NrbfAllowList& a) {
        a.Add(std::string(RecordTraits<T>::TYPE_NAME), std::string(GAME_LIBRARY_SIMPLE));
    }
    static void Bind(Binder& b, const NrbfClass& cls, const NrbfMember& m, const NrbfValue& v,
                     T& out) {
        // A member declared as a plain Int32 is also accepted, and this has to be decided before
        // CheckWire, which is given the boxed form. In either form the number is not compared with
        // the declared enumerators.
        if (m.type == BinaryType::Primitive && m.primitive == PrimitiveType::Int32) {
            out = static_cast<T>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits)));
            return;
        }
        CheckWire(b, cls, m, v, [&] { return Wire(m.name); });
        // An enumeration has no null state, so a null value fails here, unlike for strings and
        // lists.
        if (v.kind != NrbfValue::Kind::Reference)
            b.Fail(v.offset, fmt::format("{}.{}: expected a {} record", cls.name, m.name,
                                         RecordTraits<T>::TYPE_NAME));
        const NrbfObject& o = b.Target(v, m.name);
        const NrbfClass& box = b.ClassOf(o);
        int i = FindMember(box, "value__");
        // The box must be of this very enumeration, since another one would also have an Int32
        // value__ and would load as a meaningless number. The test i < 0 stands before members[i]
        // for the same reason as in the TimeSpan codec.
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
        // The box is written in place, not queued, and is not entered in objectIds, so equal
        // values are written again each time. Its id is negated but drawn from the shared counter.
        // With nextId at 12 the first box gets -12 and carries the full layout; a later one, with
        // nextId at 15, gets -15 and names -12 as its layout.
        std::int32_t id = -(e.nextId++);
        e.Begin(id, LayoutSlot<T>(), RecordTraits<T>::TYPE_NAME, MEMBERS, false);
        e.w.Int32(static_cast<std::int32_t>(v));
    }
    static Json ToJson(const T& v) { return Json(static_cast<int>(v)); }
    static void FromJson(const Json& j, const std::string& path, T& out) {
        int raw = 0;
        // The int codec does the type and range checks, so an enumerator's name given as a string
        // is refused with an int32 message.
        FieldCodec<int>::FromJson(j, path, raw);
        out = static_cast<T>(raw);
    }
};

// The list object's three members, shared by record lists and string lists.
struct ListParts {
    // Points into the graph's objects, so it is valid only as long as the graph is neither changed
    // nor cleared.
    const NrbfObject* array = nullptr;
    // The number of slots in use. It is at most the array's length, because the slots after it are
    // the list's spare capacity.
    std::int32_t size = 0;
};

// Reads the list object that both list codecs share; only the expected form of _items differs, so
// the caller passes it in. The index given with each name is the member's place in the layout that
// WriteList emits. All three members must exist, although the value of _version is checked for
// type only and then ignored.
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
    // An empty list still has an array, so a null _items is an error rather than an empty list.
    if (iv.kind != NrbfValue::Kind::Reference ||
        b.g.objects[iv.target].kind != NrbfObject::Kind::Array)
        b.Fail(iv.offset, fmt::format("{}._items: expected an array", cls.name));
    ListParts parts;
    parts.array = &b.g.objects[iv.target];
    parts.size = static_cast<std::int32_t>(static_cast<std::uint32_t>(sv.bits));
    // The negative test comes before the unsigned comparison, and callers depend on both when they
    // cast size for reserve. With an array of length 4, a _size of 3 passes while 5 and -1 fail.
    if (parts.size < 0 || static_cast<std::uint32_t>(parts.size) > parts.array->length)
        b.Fail(sv.offset, fmt::format("{}._size {} outside [0, {}]", cls.name, parts.size,
                                      parts.array->length));
    return parts;
}

// Calls bind(value) for each of the first `size` slots (null runs included, not expanded
// beyond `size`).
template <class F>
void ForEachSlot(const Binder& b, const NrbfObject& array, std::int32_t size, F&& bind) {
    // Slots are stored as runs, a value and how often it repeats, and left counts what is still
    // wanted. With size 3 and the runs A x1, null x5, the first pass binds A and leaves 2; the
    // second clips 5 to 2, binds two nulls and stops.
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
    // Two names are needed for one type: layouts are written with ListTypeName, while Bind
    // compares the decoded class with CanonicalListTypeName. The element classes are added as
    // well, since they may be reachable only through this list.
    static void Allow(NrbfAllowList& a) {
        a.Add(CanonicalListTypeName<E>(), "");
        a.AddAlias(ListTypeName<E>());
        AllowConcrete(a, typename ConcreteOf<E>::Type{});
    }
    template <class... C>
    static void AllowConcrete(NrbfAllowList& a, TypeList<C...>) {
        (AllowRecord<C>(a), ...);
    }
    // A null list and an empty one stay distinct: the first gives a null pointer, the second an
    // empty vector. The class of the target is compared as well as the member's declared type,
    // because the declaration alone says nothing about the object referred to.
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
        // Two members that refer to the same list object get the same vector, so sharing in the
        // stream is kept in memory.
        if (auto cached = b.Cached<Vec>(v.target, v.offset)) {
            out = cached;
            return;
        }
        ListParts parts = BindListObject(b, list, lc, ItemsWire());
        const NrbfObject& array = *parts.array;
        // The array is declared with the list's element type E, not with the concrete classes of
        // its items; those are settled one by one in BindElement.
        if (array.elementType != BinaryType::Class ||
            array.elementClass != RecordTraits<E>::TYPE_NAME ||
            array.elementLibrary != GAME_LIBRARY_SIMPLE)
            b.Fail(array.offset, fmt::format("{}._items: array elements are not {}", lc.name,
                                             RecordTraits<E>::TYPE_NAME));
        auto vec = b.Make<Vec>();
        vec->reserve(static_cast<std::size_t>(parts.size));
        // The vector is remembered before its elements are bound. An element that refers back to
        // this list then finds the vector, still being filled, instead of binding the list again
        // without end.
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
        // Only a reference goes into the record. Ref recognises a list by its address, so one
        // vector shared by two members is written once, and the list itself follows when
        // EncodeInto reaches it in the queue.
        e.Ref(list.get(), &WriteList);
    }
    static void WriteList(Encoder& e, const void* p, std::int32_t id) {
        static const WireMember MEMBERS[] = {
            ItemsWire(),
            {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        const Vec& vec = *static_cast<const Vec*>(p);
        e.Begin(id, LayoutSlot<RecordList<E>>(), ListTypeName<E>(), MEMBERS, true);
        // The array has no object of its own in C++, so it is queued directly with the vector's
        // address and a fresh id. Passing it through Ref would find the id already given to the
        // list at that same address.
        std::int32_t arrayId = e.nextId++;
        e.queue.push_back({p, arrayId, &WriteArray});
        e.w.Reference(arrayId);
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
        // The version is written as the element count too; Bind ignores its value.
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
    }
    static void WriteArray(Encoder& e, const void* p, std::int32_t id) {
        const Vec& vec = *static_cast<const Vec*>(p);
        // The array is as long as the capacity, not the size, so ListCapacity must return at least
        // the size: the unsigned subtraction at the end would wrap otherwise.
        std::size_t cap = ListCapacity(vec.size());
        e.w.BinaryArrayOfClass(id, static_cast<std::int32_t>(cap), RecordTraits<E>::TYPE_NAME,
                               e.gameLibrary);
        // Consecutive nulls are counted and written as one run just before the next item. For A,
        // null, null, B with a capacity of 8, the calls are Nulls(0), A, Nulls(2), B, Nulls(4).
        // Nulls at the end of the list merge with the spare capacity into a single run.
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
        // The first class that matches wins, and dynamic_cast also matches derived objects. In
        // ConcreteOf a derived class must therefore stand before its base, or it would be written
        // as the base and lose its own members.
        if (const C* c = dynamic_cast<const C*>(p)) {
            WriteRecord<C>(e, c, id);
            return true;
        }
        if constexpr (sizeof...(Rest) > 0) return WriteAs(e, p, id, TypeList<Rest...>{});
        return false;
    }
    // The address was queued as an E*, so it has to be turned back into an E* before any cast to a
    // concrete class. When no class matches, the throw leaves EncodeInto with a partly written
    // output.
    static void WriteElement(Encoder& e, const void* p, std::int32_t id) {
        if (!WriteAs(e, static_cast<const E*>(p), id, typename ConcreteOf<E>::Type{}))
            throw std::logic_error(
                fmt::format("a list of {} holds a class the save format does not know",
                            RecordTraits<E>::TYPE_NAME));
    }
    // The JSON form has no references: an item held by two lists is printed in both, and FromJson
    // then makes two separate records of it.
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
        // Follows the same first-match rule as WriteAs, so both forms agree on an item's class.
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
        // The list is assigned before it is filled, so an error in a later item leaves it with
        // those read so far.
        out = std::make_shared<Vec>();
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The index is added to the path so that an error names the item: the third item of
            // $.a is reported as $.a[2].
            std::string at = fmt::format("{}[{}]", path, i);
            const Json& item = j[i];
            if (item.is_null()) {
                out->push_back(nullptr);
                continue;
            }
            // ElementFromJson reads $type as a string without testing it again, so this check has
            // to stay ahead of that call.
            if (!item.is_object() || !item.contains("$type") || !item["$type"].is_string())
                JsonFail(at,
                         fmt::format("expected a record with $type, got {}", JsonTypeName(item)));
            out->push_back(ElementFromJson(item, at, typename ConcreteOf<E>::Type{}));
        }
    }
    template <class C, class... Rest>
    static std::shared_ptr<E> ElementFromJson(const Json& j, const std::string& path,
                                              TypeList<C, Rest...>) {
        // The names are compared exactly, so here, unlike in WriteAs, the order of the classes
        // does not matter.
        if (j["$type"].get_ref<const std::string&>() == RecordTraits<C>::TYPE_NAME) {
            auto c = std::make_shared<C>();
            RecordFromJson(j, path, *c);
            return c;
        }
        if constexpr (sizeof...(Rest) > 0) return ElementFromJson(j, path, TypeList<Rest...>{});
        // Reached when the list of classes is used up. JsonFail has to throw, as there is no value
        // to return after it.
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
    // A string array has a binary type of its own, so no element class is named, unlike in record
    // lists.
    static WireMember ItemsWire() { return {"_items", BinaryType::StringArray, {}, {}, false}; }
    // As with record lists, the written name and the canonical one are both registered; strings
    // themselves need no entry.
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
        // Strings cannot refer back to the list, so this serves only a second member that refers
        // to the same one.
        b.Remember(v.target, vec);
        ForEachSlot(b, *parts.array, parts.size, [&](const NrbfValue& slot) {
            // Each slot is bound in place in a new element, and null slots stay null strings. With
            // no class given, a bad slot is reported as "list._items: expected a string".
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
        // As in the record list codec, the array takes its own id and bypasses Ref, because list
        // and array share the vector's address.
        e.queue.push_back({p, arrayId, &WriteArray});
        e.w.Reference(arrayId);
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
        e.w.Int32(static_cast<std::int32_t>(vec.size()));
    }
    static void WriteArray(Encoder& e, const void* p, std::int32_t id) {
        const auto& vec = *static_cast<const RecordStrings*>(p);
        std::size_t cap = ListCapacity(vec.size());
        e.w.ArraySingleString(id, static_cast<std::int32_t>(cap));
        // Null strings inside the list are written one at a time, and only the spare capacity
        // becomes a run. For "x", null, "x", with "x" not yet in the stream, this gives a string,
        // a null and a reference to the first.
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
        // The string codec accepts null items, so a list of nulls and strings survives the trip
        // through JSON.
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<RecordString>::FromJson(j[i], fmt::format("{}[{}]", path, i),
                                               out->emplace_back());
    }
};

} // namespace Saves
