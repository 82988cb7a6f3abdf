// Binds a save's records straight from the bytes in one pass, without the decoded graph: the
// path every load takes first. It follows the records the root type expects, so it takes only
// streams laid out as our encoder or a .NET formatter writes them: class layouts that match the
// record's members exactly, each record referenced once and defined after its reference
// (strings may be referenced again). Anything else, well formed or not, is a miss: the caller
// then decodes the graph, which accepts or refuses the stream with its full checks and
// messages, so a miss changes only the speed. A stream this path takes passes every check the
// graph path makes; what it binds is what the graph's binder would.
#pragma once

#include "core/saves/NrbfIdTable.h"
#include "core/saves/RecordWalk.h"

#include <cstring>

namespace Saves {

namespace Stream {

using Nrbf::RecordType;

class Reader;

// Thrown where the stream leaves the shape this path follows; never escapes TryDecode.
struct Miss {};

// What a stream id names: a reference still to be met, a string, a class record (with its
// layout), or another object.
struct Entry {
    enum class State : std::uint8_t { Pending, String, Class, Other };
    State state = State::Pending;
    std::uint32_t layout = 0;
    std::string_view text;
    // Pending: how the object is bound when it comes, where to, and (arrays) the list's size.
    void (*bind)(Reader&, RecordType, void*, std::int32_t) = nullptr;
    void* dest = nullptr;
    std::int32_t size = -1;
};

// A class layout read from the stream, known to match the members of one C++ record type.
struct Layout {
    const void* tag;
};

template <class T>
const void* TagOf() {
    static const char tag = 0;
    return &tag;
}

// The per-thread tables of one decode, kept between decodes so a warm load allocates none.
struct Scratch {
    static constexpr std::size_t KEEP = 1u << 14;
    Nrbf::NrbfIdTable ids; // id -> index into entries
    std::vector<Entry> entries;
    std::vector<Layout> layouts;
    std::vector<std::pair<std::int32_t, std::string_view>> libraries; // id -> simple name
    std::size_t pending = 0;

    void Reset(std::size_t bytes) {
        if (entries.capacity() > KEEP) entries = {};
        ids.Trim(KEEP);
        ids.Reset(bytes / 24);
        entries.clear();
        layouts.clear();
        libraries.clear();
        pending = 0;
    }
};

class Reader {
public:
    Reader(std::string_view bytes, Scratch& scratch, RecordArena* arena)
        : s(scratch),
          arena(arena),
          _p(reinterpret_cast<const std::uint8_t*>(bytes.data())),
          _size(bytes.size()) {}

    Scratch& s;
    RecordArena* arena;

    [[noreturn]] static void Fail() { throw Miss{}; }
    std::size_t Remaining() const { return _size - _pos; }
    void Need(std::size_t n) const {
        if (n > Remaining()) Fail();
    }
    std::uint8_t U8() {
        Need(1);
        return _p[_pos++];
    }
    template <class U>
    U Le() {
        Need(sizeof(U));
        U v;
        std::memcpy(&v, _p + _pos, sizeof v);
        _pos += sizeof v;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(Le<std::uint32_t>()); }
    RecordType Type() { return static_cast<RecordType>(U8()); }

    // A length-prefixed UTF-8 string, as a view into the bytes; the graph reader's limits.
    std::string_view String() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail();
            const std::uint8_t b = U8();
            if (i == 4 && (b & 0xF8) != 0) Fail();
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > Remaining()) Fail();
        std::string_view text(reinterpret_cast<const char*>(_p + _pos), length);
        if (!Ascii(text) && !Nrbf::IsValidUtf8(text)) Fail();
        _pos += length;
        return text;
    }
    static bool Ascii(std::string_view text) {
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (word & 0x8080808080808080ull) return false;
        }
        for (; i < text.size(); ++i)
            if (static_cast<unsigned char>(text[i]) & 0x80) return false;
        return true;
    }
    bool Text(std::string_view expected) { return String() == expected; }

    void Library() {
        const std::int32_t id = I32();
        if (id == 0) Fail();
        for (const auto& l : s.libraries)
            if (l.first == id) Fail();
        const std::string_view simple = Nrbf::LibrarySimpleName(String());
        if (simple.empty()) Fail();
        s.libraries.emplace_back(id, simple);
    }
    bool InGameLibrary(std::int32_t id) const {
        for (const auto& l : s.libraries)
            if (l.first == id) return l.second == GAME_LIBRARY_SIMPLE;
        Fail(); // an undefined library
    }

    // The next record type in a value position, past any library records.
    RecordType ValueType() {
        for (;;) {
            const RecordType rt = Type();
            if (rt != RecordType::BinaryLibrary) return rt;
            Library();
        }
    }

    // Registers an object id met in the stream: new, or the reference waiting for it.
    std::uint32_t Define(std::int32_t id, Entry::State state) {
        if (id == 0) Fail();
        if (id == _arrivingId) {
            // The record Run found waiting: no second lookup.
            const std::uint32_t known = _arriving;
            _arrivingId = 0;
            s.entries[known].state = state;
            --s.pending;
            return known;
        }
        const auto fresh = static_cast<std::uint32_t>(s.entries.size());
        if (s.ids.TryInsert(id, fresh)) {
            s.entries.emplace_back().state = state;
            return fresh;
        }
        const std::uint32_t known = s.ids.Find(id);
        Entry& e = s.entries[known];
        if (e.state != Entry::State::Pending || state == Entry::State::String) Fail();
        e.state = state;
        --s.pending;
        return known;
    }
    // A reference to an object still to come, bound by `bind` into `dest` when it comes.
    // Returns its entry.
    std::uint32_t Expect(std::int32_t id, void (*bind)(Reader&, RecordType, void*, std::int32_t),
                         void* dest) {
        if (id == 0) Fail();
        const auto fresh = static_cast<std::uint32_t>(s.entries.size());
        if (!s.ids.TryInsert(id, fresh)) Fail(); // met before, or referenced twice
        Entry& e = s.entries.emplace_back();
        e.bind = bind;
        e.dest = dest;
        ++s.pending;
        return fresh;
    }
    // The text of a string defined earlier in the stream.
    std::string_view StringById(std::int32_t id) const {
        const std::uint32_t i = s.ids.Find(id);
        if (i == Nrbf::NrbfIdTable::NONE || s.entries[i].state != Entry::State::String) Fail();
        return s.entries[i].text;
    }
    // The layout index of the class record `id` names (ClassWithId's metadata id). Records of
    // one class come in runs, so the last answer is kept.
    std::uint32_t LayoutOf(std::int32_t id) {
        if (id == _lastMetaId && id != 0) return _lastMetaLayout;
        const std::uint32_t i = s.ids.Find(id);
        if (i == Nrbf::NrbfIdTable::NONE || s.entries[i].state != Entry::State::Class) Fail();
        _lastMetaId = id;
        _lastMetaLayout = s.entries[i].layout;
        return _lastMetaLayout;
    }

    // After a class record's name: its members must be exactly `members`, then (for a record
    // of the game's library) the library id. Returns the new layout's index.
    template <std::size_t N>
    std::uint32_t LayoutRest(const std::array<WireMember, N>& members, bool system,
                             const void* tag) {
        if (I32() != static_cast<std::int32_t>(N)) Fail();
        for (const WireMember& m : members)
            if (!Text(m.name)) Fail();
        for (const WireMember& m : members)
            if (U8() != static_cast<std::uint8_t>(m.type)) Fail();
        for (const WireMember& m : members) {
            switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (U8() != static_cast<std::uint8_t>(m.primitive)) Fail();
                break;
            case BinaryType::SystemClass:
                if (!Text(m.className)) Fail();
                break;
            case BinaryType::Class:
                if (!Text(m.className) || !InGameLibrary(I32())) Fail();
                break;
            default:
                break;
            }
        }
        if (!system && !InGameLibrary(I32())) Fail();
        s.layouts.push_back({tag});
        return static_cast<std::uint32_t>(s.layouts.size() - 1);
    }
    // A class record's id names its layout only from here: one that named itself as its own
    // layout (ClassWithId) has failed by then.
    void SetLayout(std::uint32_t entry, std::uint32_t layout) {
        s.entries[entry].layout = layout;
        s.entries[entry].state = Entry::State::Class;
    }

    // An array record's length; CheckArrayLength holds it, once the element type is read, to
    // the graph reader's bound of `perSlot` bytes a slot.
    std::uint32_t ArrayLength() {
        const std::int32_t length = I32();
        if (length < 0) Fail();
        return static_cast<std::uint32_t>(length);
    }
    void CheckArrayLength(std::uint32_t length, std::size_t perSlot) const {
        if (length > Remaining() / perSlot) Fail();
    }
    // A null run in an array with `left` slots to fill; 1 for a single null.
    std::uint32_t NullRun(RecordType rt, std::uint32_t left) {
        std::int64_t n = 1;
        if (rt == RecordType::ObjectNullMultiple256)
            n = U8();
        else if (rt == RecordType::ObjectNullMultiple)
            n = Le<std::uint32_t>();
        if (n < 1 || n > 0x7FFFFFFF || static_cast<std::uint64_t>(n) > left) Fail();
        return static_cast<std::uint32_t>(n);
    }

    template <class T>
    std::shared_ptr<T> Make() {
        return std::allocate_shared<T>(ArenaAllocator<T>(arena));
    }

    // The records after the root's: each must be one a reference is waiting for.
    void Run() {
        for (;;) {
            const RecordType rt = Type();
            switch (rt) {
            case RecordType::MessageEnd:
                if (s.pending != 0) Fail();
                return;
            case RecordType::BinaryLibrary:
                Library();
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySingleString: {
                Need(4);
                std::int32_t id;
                std::memcpy(&id, _p + _pos, 4);
                const std::uint32_t i = s.ids.Find(id);
                if (i == Nrbf::NrbfIdTable::NONE || s.entries[i].state != Entry::State::Pending)
                    Fail();
                const Entry e = s.entries[i];
                _arriving = i;
                _arrivingId = id;
                e.bind(*this, rt, e.dest, e.size);
                // Every bind defines its id first; one that did not has failed.
                if (_arrivingId != 0) Fail();
                break;
            }
            default:
                Fail();
            }
        }
    }
    void Header(std::int32_t& rootId) {
        if (_size > Nrbf::NrbfReader::MAX_STREAM_BYTES || U8() != 0) Fail();
        rootId = I32();
        (void)I32();
        if (I32() != 1 || I32() != 0) Fail();
    }

private:
    const std::uint8_t* _p;
    std::size_t _size;
    std::size_t _pos = 0;
    // The id of the waiting record Run is binding, until its bind defines it (0: none).
    std::int32_t _arrivingId = 0;
    std::uint32_t _arriving = 0;
    std::int32_t _lastMetaId = 0;
    std::uint32_t _lastMetaLayout = 0;
};

using BindFn = void (*)(Reader&, RecordType, void*, std::int32_t);

template <class M>
struct StreamField;

template <class T>
void BindFieldsStream(Reader& r, T& out) {
    std::apply(
        [&](const auto&... f) {
            (StreamField<typename std::decay_t<decltype(f)>::Type>::Read(r, out.*(f.member)), ...);
        },
        RecordTraits<T>::FIELDS);
}

// A class record bound as one of the concrete types of E, into a std::shared_ptr<E>.
template <class E, class C, class... Rest>
bool MakeConcrete(Reader& r, const void* tag, std::shared_ptr<E>& out, TypeList<C, Rest...>) {
    if (tag == TagOf<C>()) {
        auto record = r.Make<C>();
        C& fields = *record;
        out = std::move(record);
        BindFieldsStream(r, fields);
        return true;
    }
    if constexpr (sizeof...(Rest) > 0) return MakeConcrete(r, tag, out, TypeList<Rest...>{});
    return false;
}
template <class C, class... Rest>
const void* LayoutByName(std::string_view name, TypeList<C, Rest...>) {
    if (name == RecordTraits<C>::TYPE_NAME) return TagOf<C>();
    if constexpr (sizeof...(Rest) > 0) return LayoutByName(name, TypeList<Rest...>{});
    return nullptr;
}
template <class C, class... Rest>
std::uint32_t ReadLayoutOf(Reader& r, const void* tag, TypeList<C, Rest...>) {
    if (tag == TagOf<C>()) return r.LayoutRest(WireMembersOf<C>(), false, tag);
    if constexpr (sizeof...(Rest) > 0) return ReadLayoutOf(r, tag, TypeList<Rest...>{});
    Reader::Fail();
}

// Reads a class record (past its type byte) that a field or list of E holds.
template <class E>
void BindClass(Reader& r, RecordType rt, void* dest, std::int32_t) {
    using Concrete = typename ConcreteOf<E>::Type;
    const std::uint32_t entry = r.Define(r.I32(), Entry::State::Other);
    const void* tag = nullptr;
    std::uint32_t layout = 0;
    if (rt == RecordType::ClassWithMembersAndTypes) {
        tag = LayoutByName(r.String(), Concrete{});
        if (tag == nullptr) Reader::Fail();
        layout = ReadLayoutOf(r, tag, Concrete{});
    } else if (rt == RecordType::ClassWithId) {
        layout = r.LayoutOf(r.I32());
        tag = r.s.layouts[layout].tag;
    } else {
        Reader::Fail();
    }
    r.SetLayout(entry, layout);
    if (!MakeConcrete(r, tag, *static_cast<std::shared_ptr<E>*>(dest), Concrete{})) Reader::Fail();
}

// A member or slot that holds a record of E: null, a reference to a record still to come, or
// the record itself.
template <class E>
void RecordValue(Reader& r, RecordType rt, std::shared_ptr<E>& out) {
    switch (rt) {
    case RecordType::ObjectNull:
        out = nullptr;
        return;
    case RecordType::MemberReference:
        r.Expect(r.I32(), &BindClass<E>, &out);
        return;
    case RecordType::ClassWithId:
    case RecordType::ClassWithMembersAndTypes:
        BindClass<E>(r, rt, &out, -1);
        return;
    default:
        Reader::Fail();
    }
}

template <class Prim, PrimitiveType P>
struct PrimitiveField {
    static void Read(Reader& r, Prim& out) {
        if constexpr (P == PrimitiveType::Boolean)
            out = r.U8() != 0;
        else if constexpr (P == PrimitiveType::Int32)
            out = r.I32();
        else if constexpr (P == PrimitiveType::Single)
            out = std::bit_cast<float>(r.Le<std::uint32_t>());
        else
            out = std::bit_cast<double>(r.Le<std::uint64_t>());
    }
};
template <>
struct StreamField<bool> : PrimitiveField<bool, PrimitiveType::Boolean> {};
template <>
struct StreamField<int> : PrimitiveField<int, PrimitiveType::Int32> {};
template <>
struct StreamField<float> : PrimitiveField<float, PrimitiveType::Single> {};
template <>
struct StreamField<double> : PrimitiveField<double, PrimitiveType::Double> {};

// A string value: null, a string defined here, or one defined earlier. False for null.
inline bool StringValue(Reader& r, RecordType rt, std::string_view& text) {
    switch (rt) {
    case RecordType::ObjectNull:
        return false;
    case RecordType::BinaryObjectString: {
        const std::uint32_t entry = r.Define(r.I32(), Entry::State::String);
        text = r.String();
        r.s.entries[entry].text = text;
        return true;
    }
    case RecordType::MemberReference:
        text = r.StringById(r.I32());
        return true;
    default:
        Reader::Fail();
    }
}

template <>
struct StreamField<std::string> {
    static void Read(Reader& r, std::string& out) {
        std::string_view text;
        if (StringValue(r, r.ValueType(), text))
            out = text;
        else
            out.clear(); // a null string loads as empty
    }
};
template <>
struct StreamField<RecordString> {
    static void Read(Reader& r, RecordString& out) {
        std::string_view text;
        if (StringValue(r, r.ValueType(), text))
            out = text;
        else
            out = RecordString::Null();
    }
};

template <>
struct StreamField<DateTime> {
    static void Read(Reader& r, DateTime& out) {
        const std::uint64_t bits = r.Le<std::uint64_t>();
        if (static_cast<std::int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull) > Nrbf::MAX_DATETIME_TICKS)
            Reader::Fail();
        out = DateTime::FromRaw(bits);
    }
};
template <>
struct StreamField<TimeSpan> {
    static void Read(Reader& r, TimeSpan& out) {
        out.ticks = static_cast<std::int64_t>(r.Le<std::uint64_t>());
    }
};
template <>
struct StreamField<std::function<void(double)>> {
    static void Read(Reader& r, std::function<void(double)>&) {
        if (r.ValueType() != RecordType::ObjectNull) Reader::Fail();
    }
};

// Enumerations: the boxed record with its one value__, inline or still to come.
template <EnumRecord T>
struct StreamField<T> {
    static void Box(Reader& r, RecordType rt, void* dest, std::int32_t) {
        static constexpr std::array<WireMember, 1> MEMBERS = {
            WireMember{"value__", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        const std::uint32_t entry = r.Define(r.I32(), Entry::State::Other);
        std::uint32_t layout = 0;
        if (rt == RecordType::ClassWithMembersAndTypes) {
            if (!r.Text(RecordTraits<T>::TYPE_NAME)) Reader::Fail();
            layout = r.LayoutRest(MEMBERS, false, TagOf<T>());
        } else if (rt == RecordType::ClassWithId) {
            layout = r.LayoutOf(r.I32());
            if (r.s.layouts[layout].tag != TagOf<T>()) Reader::Fail();
        } else {
            Reader::Fail();
        }
        r.SetLayout(entry, layout);
        *static_cast<T*>(dest) = static_cast<T>(r.I32());
    }
    static void Read(Reader& r, T& out) {
        const RecordType rt = r.ValueType();
        if (rt == RecordType::MemberReference)
            r.Expect(r.I32(), &Box, &out);
        else
            Box(r, rt, &out, -1);
    }
};

// A list object (a system class record: _items, _size, _version) whose array comes later.
template <class Vec>
void ReadListObject(Reader& r, RecordType rt, std::string_view name,
                    const std::array<WireMember, 3>& members, const void* tag, BindFn bindArray,
                    Vec& vec) {
    const std::uint32_t entry = r.Define(r.I32(), Entry::State::Other);
    std::uint32_t layout = 0;
    if (rt == RecordType::SystemClassWithMembersAndTypes) {
        if (!r.Text(name)) Reader::Fail();
        layout = r.LayoutRest(members, true, tag);
    } else if (rt == RecordType::ClassWithId) {
        layout = r.LayoutOf(r.I32());
        if (r.s.layouts[layout].tag != tag) Reader::Fail();
    } else {
        Reader::Fail();
    }
    r.SetLayout(entry, layout);
    if (r.ValueType() != RecordType::MemberReference) Reader::Fail();
    const std::uint32_t items = r.Expect(r.I32(), bindArray, &vec);
    const std::int32_t size = r.I32();
    (void)r.I32(); // _version
    if (size < 0) Reader::Fail();
    r.s.entries[items].size = size;
}

template <class E>
struct StreamField<RecordList<E>> {
    using Vec = std::vector<std::shared_ptr<E>>;
    static const std::array<WireMember, 3>& Members() {
        static const std::array<WireMember, 3> members = {
            FieldCodec<RecordList<E>>::ItemsWire(),
            WireMember{"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            WireMember{"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        return members;
    }
    static void Array(Reader& r, RecordType rt, void* dest, std::int32_t size) {
        if (rt != RecordType::BinaryArray) Reader::Fail();
        r.Define(r.I32(), Entry::State::Other);
        if (r.U8() != 0 || r.I32() != 1) Reader::Fail(); // Single, rank 1
        const std::uint32_t length = r.ArrayLength();
        if (r.U8() != static_cast<std::uint8_t>(BinaryType::Class) ||
            !r.Text(RecordTraits<E>::TYPE_NAME) || !r.InGameLibrary(r.I32()))
            Reader::Fail();
        r.CheckArrayLength(length, 1);
        if (static_cast<std::uint32_t>(size) > length) Reader::Fail();
        Vec& vec = *static_cast<Vec*>(dest);
        // Sized once: references still to come point into it.
        vec.resize(static_cast<std::size_t>(size));
        std::uint32_t next = 0;
        while (next < length) {
            const RecordType vt = r.ValueType();
            if (vt == RecordType::ObjectNull || vt == RecordType::ObjectNullMultiple256 ||
                vt == RecordType::ObjectNullMultiple) {
                next += r.NullRun(vt, length - next);
                continue;
            }
            if (next >= static_cast<std::uint32_t>(size)) Reader::Fail();
            RecordValue<E>(r, vt, vec[next]);
            ++next;
        }
    }
    static void List(Reader& r, RecordType rt, void* dest, std::int32_t) {
        auto vec = r.Make<Vec>();
        Vec& items = *vec;
        *static_cast<RecordList<E>*>(dest) = std::move(vec);
        ReadListObject(r, rt, ListTypeName<E>(), Members(), TagOf<RecordList<E>>(), &Array, items);
    }
    static void Read(Reader& r, RecordList<E>& out) {
        const RecordType rt = r.ValueType();
        if (rt == RecordType::ObjectNull)
            out = nullptr;
        else if (rt == RecordType::MemberReference)
            r.Expect(r.I32(), &List, &out);
        else
            List(r, rt, &out, -1);
    }
};

template <>
struct StreamField<StringList> {
    static const std::array<WireMember, 3>& Members() {
        static const std::array<WireMember, 3> members = {
            FieldCodec<StringList>::ItemsWire(),
            WireMember{"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            WireMember{"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        return members;
    }
    static void Array(Reader& r, RecordType rt, void* dest, std::int32_t size) {
        if (rt != RecordType::ArraySingleString) Reader::Fail();
        r.Define(r.I32(), Entry::State::Other);
        const std::uint32_t length = r.ArrayLength();
        r.CheckArrayLength(length, 1);
        if (static_cast<std::uint32_t>(size) > length) Reader::Fail();
        auto& vec = *static_cast<RecordStrings*>(dest);
        vec.reserve(static_cast<std::size_t>(size));
        std::uint32_t next = 0;
        while (next < length) {
            const RecordType vt = r.ValueType();
            std::uint32_t run = 1;
            std::string_view text;
            bool isNull = true;
            if (vt == RecordType::ObjectNull || vt == RecordType::ObjectNullMultiple256 ||
                vt == RecordType::ObjectNullMultiple)
                run = r.NullRun(vt, length - next);
            else
                isNull = !StringValue(r, vt, text);
            for (std::uint32_t k = 0; k < run && next + k < static_cast<std::uint32_t>(size); ++k)
                if (isNull)
                    vec.push_back(RecordString::Null());
                else
                    vec.emplace_back(text);
            next += run;
        }
    }
    static void List(Reader& r, RecordType rt, void* dest, std::int32_t) {
        auto vec = r.Make<RecordStrings>();
        RecordStrings& items = *vec;
        *static_cast<StringList*>(dest) = std::move(vec);
        ReadListObject(r, rt, StringListTypeName(), Members(), TagOf<StringList>(), &Array, items);
    }
    static void Read(Reader& r, StringList& out) {
        const RecordType rt = r.ValueType();
        if (rt == RecordType::ObjectNull)
            out = nullptr;
        else if (rt == RecordType::MemberReference)
            r.Expect(r.I32(), &List, &out);
        else
            List(r, rt, &out, -1);
    }
};

} // namespace Stream

// The root record bound in one pass, or null when the stream is not of the shape that pass
// follows (the graph decode then decides). Never throws.
template <class T>
std::shared_ptr<T> TryDecodeStream(std::string_view bytes) {
    thread_local Stream::Scratch scratch;
    scratch.Reset(bytes.size());
    RecordArena* arena = RecordArena::Open();
    struct Close {
        RecordArena* a;
        ~Close() { a->Release(); }
    } close{arena};
    std::shared_ptr<T> root;
    try {
        Stream::Reader r(bytes, scratch, arena);
        std::int32_t rootId = 0;
        r.Header(rootId);
        r.Expect(rootId, &Stream::BindClass<T>, &root);
        r.Run();
    } catch (const Stream::Miss&) {
        return nullptr;
    }
    return root;
}

} // namespace Saves
