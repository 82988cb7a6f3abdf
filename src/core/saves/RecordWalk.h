// The per-record walks over a traits table: write a record's members, bind them from a class
// record, turn a record into JSON and back, and list its types for the allow-list.
#pragma once

#include "core/saves/RecordFieldCodecs.h"

namespace Saves {

// ---- records --------------------------------------------------------------------------------

template <class T>
const auto& WireMembersOf() {
    // Built on the first call for T and shared by later calls. The array has one entry per field,
    // in FIELDS order, which is also the order in which WriteRecord writes the values.
    static const auto members = std::apply(
        [](const auto&... f) {
            return std::array<WireMember, sizeof...(f)>{
                FieldCodec<typename std::decay_t<decltype(f)>::Type>::Wire(f.name)...};
        },
        RecordTraits<T>::FIELDS);
    return members;
}

// The member list goes out first through Begin, then the values. Both walk
// RecordTraits<T>::FIELDS, so value n belongs to member n; a second, separately ordered list would
// break that pairing.
template <class T>
void WriteRecord(Encoder& e, const void* p, std::int32_t id) {
    // The cast is unchecked: p must point to a live T.
    const T& record = *static_cast<const T*>(p);
    e.Begin(id, LayoutSlot<T>(), RecordTraits<T>::TYPE_NAME, WireMembersOf<T>(), false);
    std::apply(
        [&](const auto&... f) {
            (FieldCodec<typename std::decay_t<decltype(f)>::Type>::Write(e, record.*(f.member)),
             ...);
        },
        RecordTraits<T>::FIELDS);
}

// Fills out in place, field by field in FIELDS order. Each field must be present in the class
// record, while extra members there are only warned about.
template <class T>
void BindFields(Binder& b, const NrbfObject& o, T& out) {
    const NrbfClass& cls = b.ClassOf(o);
    std::size_t position = 0;
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                // position is the field's index in FIELDS, so the third field passes 2. The index
                // that comes back is what counts: it selects both the member description and the
                // value, so the two stay paired.
                int i = FindMember(b, cls, position++, field.name);
                if (i < 0)
                    b.Fail(o.offset, fmt::format("{}: missing member {}", cls.name, field.name));
                FieldCodec<typename std::decay_t<decltype(field)>::Type>::Bind(
                    b, cls, cls.members[i], b.g.Value(o, i), out.*(field.member));
            };
            (one(f), ...);
        },
        RecordTraits<T>::FIELDS);
    // The flag is kept per class, not per object, so a hundred objects of one class report their
    // unknown members once.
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

// Remember comes before BindFields so that a reference leading back to this index finds the same
// record instead of binding it again without end. Such a reference may therefore see a record
// whose fields are not filled yet.
template <class T>
std::shared_ptr<T> BindRecord(Binder& b, std::uint32_t index) {
    const NrbfObject& o = b.g.objects[index];
    if (auto cached = b.Cached<T>(index, o.offset)) return cached;
    auto record = b.Make<T>();
    b.Remember(index, record);
    BindFields(b, o, *record);
    return record;
}

// Tries the listed types from left to right; name and library must both match. With a list of two
// and a class named like the second, the first comparison fails and the call repeats with a list
// of one. C must convert to E, since its shared_ptr is returned as one of E.
template <class E, class C, class... Rest>
std::shared_ptr<E> BindAs(Binder& b, const NrbfValue& v, const NrbfClass& cls,
                          TypeList<C, Rest...>) {
    if (cls.name == RecordTraits<C>::TYPE_NAME && cls.library == GAME_LIBRARY_SIMPLE)
        return BindRecord<C>(b, v.target);
    // The recursion has to stop at compile time, because an empty list has no C to match this
    // template.
    if constexpr (sizeof...(Rest) > 0) {
        return BindAs<E>(b, v, cls, TypeList<Rest...>{});
    } else {
        b.Fail(v.offset,
               fmt::format("{} does not fit a list of {}", cls.name, RecordTraits<E>::TYPE_NAME));
    }
}

// A null element is valid and becomes a null pointer; any other value that is not a reference
// fails.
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

// Strict in both directions: unknown keys are rejected before out is touched, then each field must
// be present. A missing or malformed field found later leaves the earlier ones already assigned.
template <class T>
void RecordFromJson(const Json& j, const std::string& path, T& out) {
    if (!j.is_object()) JsonFail(path, fmt::format("expected object, got {}", JsonTypeName(j)));
    for (auto it = j.begin(); it != j.end(); ++it) {
        // RecordToJson adds this key itself and it is not in FIELDS, so the unknown-member check
        // would reject it.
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
                // Extends the path for error messages: path "a" and field "b" give "a.b".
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

// Adds T's own name, then lets each field's codec add what that field needs.
template <class T>
void AllowRecord(NrbfAllowList& allow) {
    allow.Add(std::string(RecordTraits<T>::TYPE_NAME), std::string(GAME_LIBRARY_SIMPLE));
    std::apply(
        [&](const auto&... f) {
            (FieldCodec<typename std::decay_t<decltype(f)>::Type>::Allow(allow), ...);
        },
        RecordTraits<T>::FIELDS);
}

} // namespace Saves
