// The MS-NRBF decoder. One pass over the bytes with an explicit stack of objects being filled,
// then reference resolution and a cycle check over the graph, also without recursion.
#include "core/saves/NrbfReader.h"

#include "core/saves/NrbfIdTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <memory>

namespace Nrbf {

// Keeps _types sorted by name, then library, which the binary searches in Find and FindName rely
// on; an exact duplicate pair is dropped. An insertion can shift or reallocate the stored strings,
// so the list must be complete before a decode takes views into it.
void NrbfAllowList::Add(std::string name, std::string library) {
    auto entry = std::make_pair(std::move(name), std::move(library));
    auto it = std::lower_bound(_types.begin(), _types.end(), entry);
    if (it == _types.end() || *it != entry) _types.insert(it, std::move(entry));
}

// Returns the list's own copy of the name rather than the caller's view, so the result lives as
// long as the list does. Both parts must match exactly; a miss gives an empty view. Callers pass
// an empty library for system types, so those must have been added with an empty library too.
std::string_view NrbfAllowList::Find(std::string_view name, std::string_view library) const {
    auto less = [](const std::pair<std::string, std::string>& a,
                   std::pair<std::string_view, std::string_view> b) {
        std::string_view af = a.first, as = a.second;
        return af < b.first || (af == b.first && as < b.second);
    };
    auto it = std::lower_bound(_types.begin(), _types.end(), std::make_pair(name, library), less);
    if (it != _types.end() && it->first == name && it->second == library) return it->first;
    return {};
}

// Find reports a miss as an empty view, so an entry whose name is itself empty would also count as
// absent here.
bool NrbfAllowList::Contains(std::string_view name, std::string_view library) const {
    return !Find(name, library).empty();
}

// Searching by name alone works because name is the first sort key: entries sharing a name are
// adjacent and lower_bound lands on the first. The library is not checked, so a hit yields a
// lasting copy of the text and is no proof that the type is allowed. ReadClassLayout does that
// check with Find.
std::string_view NrbfAllowList::FindName(std::string_view name) const {
    auto it = std::lower_bound(_types.begin(), _types.end(), name,
                               [](const std::pair<std::string, std::string>& a,
                                  std::string_view n) { return a.first < n; });
    if (it != _types.end() && it->first == name) return it->first;
    return {};
}

// Precomputes the canonical form of a qualified name, so Decoder::Canonical can look it up instead
// of building a string. A name that is already canonical needs no entry, and a repeated one keeps
// its first entry. The list stays sorted by the qualified spelling, as FindAlias needs.
void NrbfAllowList::AddAlias(std::string qualified) {
    std::string canonical = CanonicalTypeName(qualified);
    if (canonical == qualified) return;
    auto it = std::lower_bound(_aliases.begin(), _aliases.end(), qualified,
                               [](const std::pair<std::string, std::string>& a,
                                  const std::string& q) { return a.first < q; });
    if (it == _aliases.end() || it->first != qualified)
        _aliases.insert(it, {std::move(qualified), std::move(canonical)});
}

std::string_view NrbfAllowList::FindAlias(std::string_view qualified) const {
    auto it = std::lower_bound(_aliases.begin(), _aliases.end(), qualified,
                               [](const std::pair<std::string, std::string>& a,
                                  std::string_view q) { return a.first < q; });
    if (it != _aliases.end() && it->first == qualified) return it->second;
    return {};
}

namespace {

// Accepts exactly the well-formed sequences: no stray or missing continuation bytes, no overlong
// forms, no surrogates and nothing above U+10FFFF. Empty text is valid. String and ReadPrimitive
// both depend on it before they hand out or pack text bytes.
bool ValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size(), i = 0;
    while (i < n) {
        // Saved ids are ASCII: skip eight such bytes at a time.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            // Tests the top bit of eight bytes at once, which gives the same answer in either byte
            // order. If one of them is set, the code below handles a single character and the loop
            // then tries the next eight bytes from there.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        // The lead byte gives the sequence length and the first payload bits, and each
        // continuation byte adds six more. E2 82 AC starts with 0x02, becomes 0x82 and ends as
        // 0x20AC. A lone continuation byte such as 0x82 matches none of the patterns and fails.
        if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Refuses a character written in more bytes than it needs, so one character has one
        // spelling and names can be compared bytewise. C0 80 decodes to 0 in two bytes, which is
        // below 0x80, and is rejected.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// The decoder's working tables, kept per thread between streams so a load allocates none of
// them once warm; a stream that grew them far past a save's size gives the memory back.
struct DecoderFrame {
    // An index, not a pointer, because the object table can reallocate while nested records are
    // read.
    std::uint32_t object;
    std::uint32_t next;       // members filled / slots covered
    std::size_t pendingStart; // Array: where its slots begin in the pending slots
};
struct DecoderScratch {
    static constexpr std::size_t KEEP_SLOTS = 1u << 14;
    std::vector<DecoderFrame> frames;
    std::vector<NrbfSlot> pending; // slots of the arrays being filled, innermost last
    NrbfIdTable ids;
    NrbfIdTable libraries; // library id -> index into libraryNames
    std::vector<std::string_view> libraryNames;
    std::vector<std::uint8_t> depth; // per object, while resolving references

    // Empties the tables for a stream of `size` bytes.
    void Reset(std::size_t size) {
        // Trimming comes first so that oversized buffers are dropped rather than cleared and kept.
        // The depth table is not emptied here because Resolve assigns it afresh.
        Trim();
        frames.clear();
        pending.clear();
        // Estimates one object per 24 bytes. A 24,000-byte stream expects 1000 objects and gets
        // 4000 direct entries, enough for ids 1 to 2000; ids beyond that still work through
        // hashing. Libraries get no direct part, so their ids are hashed.
        ids.Reset(size / 24);
        libraries.Reset(0);
        libraryNames.clear();
    }
    // Gives back what a stream far larger than a save made the tables grow to.
    void Trim() {
        if (pending.capacity() > KEEP_SLOTS) pending = {};
        if (depth.capacity() > 4 * KEEP_SLOTS) depth = {};
        ids.Trim(KEEP_SLOTS);
    }
    // Trims when the decode ends, however it ends.
    struct TrimOnExit {
        DecoderScratch& scratch;
        // Runs during unwinding too, so a stream that fails with NrbfError does not leave its
        // large tables on the thread.
        ~TrimOnExit() { scratch.Trim(); }
    };
};

// One set of tables per thread means that two decoders must not be active on the same thread at
// once: the second constructor would empty the tables the first is still using.
DecoderScratch& Scratch() {
    thread_local DecoderScratch scratch;
    return scratch;
}

// Decodes one stream into one graph. The constructor empties the graph and the scratch tables and
// fixes where the bytes live; Run then reads records from the current position, fills the graph
// and checks its references. The position only moves forward and is not rewound, so a decoder
// serves a single Run.
class Decoder {
public:
    // Copies the bytes once (checked against the size limit first) so strings and names can
    // be views that live as long as the graph.
    Decoder(std::string_view bytes, const NrbfAllowList& allowed, bool borrow, NrbfGraph& out,
            DecoderScratch& scratch)
        : _size(bytes.size()),
          _allowed(allowed),
          _g(out),
          _scratch(scratch),
          _frames(scratch.frames),
          _pending(scratch.pending),
          _ids(scratch.ids),
          _libraries(scratch.libraries),
          _libraryNames(scratch.libraryNames) {
        // Clearing releases the graph's own byte buffer, so the input must not be a view into that
        // buffer. It also comes before the size check, so a refused stream leaves an empty graph
        // rather than the previous one's contents.
        _g.Clear();
        if (_size > NrbfReader::MAX_STREAM_BYTES)
            Failf(0, "stream of {} bytes exceeds the limit of {}", _size,
                  NrbfReader::MAX_STREAM_BYTES);
        _scratch.Reset(_size);
        // When borrowing, no copy is made and the graph's byte buffer stays null. Texts and names
        // then point into the caller's bytes, which must stay alive and unchanged for as long as
        // the graph is used.
        if (borrow) {
            _p = reinterpret_cast<const std::uint8_t*>(bytes.data());
            return;
        }
        // Leaves the buffer uninitialised because the copy overwrites it at once. An empty stream
        // still gets one byte, so the read pointer is not null, and then fails on its missing
        // header in Run.
        _g.bytes = std::make_unique_for_overwrite<char[]>(_size ? _size : 1);
        if (_size) std::memcpy(_g.bytes.get(), bytes.data(), _size);
        _p = reinterpret_cast<const std::uint8_t*>(_g.bytes.get());
    }

    void Run();

private:
    using Frame = DecoderFrame;

    [[noreturn]] void Fail(std::size_t offset, const std::string& msg) const {
        throw NrbfError(offset, msg);
    }
    // Formats out of line, so the checks on the hot paths stay a compare and a branch.
    template <class... A>
    [[noreturn, gnu::cold, gnu::noinline]] void
    Failf(std::size_t offset, fmt::format_string<A...> format, A&&... args) const {
        throw NrbfError(offset, fmt::format(format, std::forward<A>(args)...));
    }
    // Cannot wrap below zero because the position advances only past bytes that were checked to be
    // present. Comparing a wanted size with this difference, instead of adding it to the position,
    // also keeps huge sizes from overflowing.
    std::size_t Remaining() const { return _size - _pos; }
    void Need(std::size_t n, std::string_view what) const {
        if (n > Remaining()) Failf(_pos, "{} needs {} bytes, {} remain", what, n, Remaining());
    }
    std::uint8_t U8(std::string_view what) {
        Need(1, what);
        return _p[_pos++];
    }
    // Reads n bytes, at most 8, and zero-extends them. The plain copy fills the low bytes of v
    // only on a little-endian machine; elsewhere the bytes are shifted into place, so 01 02 gives
    // 0x0201 on both.
    std::uint64_t Le(int n, std::string_view what) {
        Need(static_cast<std::size_t>(n), what);
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, _p + _pos, static_cast<std::size_t>(n));
        } else {
            for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(_p[_pos + i]) << (8 * i);
        }
        _pos += static_cast<std::size_t>(n);
        return v;
    }
    // A little-endian value at the read position, already bounds-checked; does not advance.
    template <class U>
    U Fixed() const {
        U v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, _p + _pos, sizeof v);
        } else {
            for (std::size_t i = 0; i < sizeof v; ++i)
                v |= static_cast<U>(U(_p[_pos + i]) << (8 * i));
        }
        return v;
    }
    std::int32_t I32(std::string_view what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le(4, what)));
    }
    // A length-prefixed UTF-8 string, as a view into the bytes.
    [[gnu::always_inline]] inline std::string_view String(std::string_view what);
    // The canonical form of a type name: the name itself when already canonical, else the
    // allow-list's copy, else a copy the graph keeps.
    std::string_view Canonical(std::string_view raw);
    std::string_view Library(std::int32_t id) const;
    [[gnu::always_inline]] inline std::int32_t ObjectId(std::string_view what);
    void AddObject(const NrbfObject& obj);
    PrimitiveType ReadPrimitiveType(std::string_view what);
    [[gnu::always_inline]] inline NrbfValue ReadPrimitive(PrimitiveType t);
    void ReadLibrary();
    std::uint32_t ReadClassLayout(RecordType rt, std::size_t offset, bool system);
    void ReadMemberTypeInfo(NrbfClass& cls);
    // Reads one object record (already past its type byte) and pushes a frame when it has
    // values to fill. Returns the new object's index.
    std::uint32_t ReadObjectRecord(RecordType rt, std::size_t offset);
    // A value in a member or slot position that is not a raw primitive.
    [[gnu::always_inline]] inline NrbfValue ReadValueRecord(bool inArray, std::uint32_t& runLength);
    void Push(std::uint32_t object, std::size_t offset);
    bool Resolve(NrbfGraph& g);
    void CheckCycles(NrbfGraph& g);

    std::size_t _size;
    std::size_t _pos = 0;
    const NrbfAllowList& _allowed;
    NrbfGraph& _g;
    const std::uint8_t* _p = nullptr;
    DecoderScratch& _scratch;
    std::vector<Frame>& _frames;
    std::vector<NrbfSlot>& _pending;
    NrbfIdTable& _ids;
    NrbfIdTable& _libraries;
    std::vector<std::string_view>& _libraryNames;
    // Raw type name -> canonical, for the first few distinct names (bounded, so hostile streams
    // with many names cost a constant per lookup).
    std::array<std::pair<std::string_view, std::string_view>, 16> _canonicalCache{};
    std::size_t _canonicalCount = 0;
};

std::string_view Decoder::Canonical(std::string_view raw) {
    // Plain names carry no assembly details; the same few generic names repeat in every class
    // layout, so the first ones are remembered.
    if (raw.find(',') == std::string_view::npos) return raw;
    for (std::size_t i = 0; i < _canonicalCount; ++i)
        if (_canonicalCache[i].first == raw) return _canonicalCache[i].second;
    // The qualified names our writer uses are known to the allow-list; others are worked out.
    std::string_view result = _allowed.FindAlias(raw);
    if (result.empty()) result = raw;
    // Equal data pointers mean that no alias was found and the result is still the raw text. A
    // name can contain a comma and be canonical already, and in that case it is kept as it is.
    if (result.data() == raw.data() && !IsCanonicalTypeName(raw)) {
        std::string canonical = CanonicalTypeName(raw);
        result = _allowed.FindName(canonical);
        if (result.empty()) {
            // Each string sits behind its own pointer, so views of earlier names stay valid when
            // the list of owned names grows. The allow-list is asked first because a hit there
            // needs no string kept in the graph.
            _g.ownedNames.push_back(std::make_unique<std::string>(std::move(canonical)));
            result = *_g.ownedNames.back();
        }
    }
    // Once the 16 places are taken, later names are worked out again on each use. The result is
    // the same, only slower, so nothing is evicted.
    if (_canonicalCount < _canonicalCache.size())
        _canonicalCache[_canonicalCount++] = {raw, result};
    return result;
}

// The simple name of a library id, empty when undefined (a defined library never has an empty
// simple name: see ReadLibrary).
std::string_view Decoder::Library(std::int32_t id) const {
    std::uint32_t i = _libraries.Find(id);
    return i == NrbfIdTable::NONE ? std::string_view{} : _libraryNames[i];
}

// Decodes the length as groups of seven bits, lowest first, with the top bit of a byte meaning
// that another follows. AC 02 gives 0x2C + (2 << 7) = 300. The result shares memory with the
// stream, so no text is copied, and a length of 0 gives an empty view.
inline std::string_view Decoder::String(std::string_view what) {
    std::size_t start = _pos;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) Failf(start, "{}: string length prefix longer than 5 bytes", what);
        std::uint8_t b = U8(what);
        // The fifth byte supplies bits 28 to 30, so just its low three bits may be set. The same
        // mask rejects a continuation bit, which keeps the shifts within 32 bits.
        if (i == 4 && (b & 0xF8) != 0) Failf(start, "{}: string length exceeds 2^31-1", what);
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > Remaining())
        Failf(start, "{}: string length {} exceeds remaining {} bytes", what, length, Remaining());
    std::string_view text(reinterpret_cast<const char*>(_p + _pos), length);
    if (!ValidUtf8(text)) Failf(start, "{}: string is not valid UTF-8", what);
    _pos += length;
    return text;
}

// Registers the id for the object about to be added (no other object is added before it: its
// nested values are read after it is in the table).
inline std::int32_t Decoder::ObjectId(std::string_view what) {
    std::size_t at = _pos;
    std::int32_t id = I32(what);
    if (id == 0) Failf(at, "{}: object id 0", what);
    // Stores the index the object is going to have, which is the current table size. The caller
    // must add that object before another one, or the id would lead to the wrong entry. One id
    // space covers classes, strings and arrays, so a repeat across kinds is a duplicate as well.
    if (!_ids.TryInsert(id, static_cast<std::uint32_t>(_g.objects.size())))
        Failf(at, "{}: duplicate object id {}", what, id);
    return id;
}

void Decoder::AddObject(const NrbfObject& obj) {
    _g.objects.push_back(obj);
}

// Returns only types that ReadPrimitive can handle, so the check is done once per declaration
// instead of once per value. The byte may hold a number that has no enumerator, which is why the
// default branch tests the range. Failf does not return, so the failing cases cannot run into the
// next one.
PrimitiveType Decoder::ReadPrimitiveType(std::string_view what) {
    std::size_t at = _pos;
    auto t = static_cast<PrimitiveType>(U8(what));
    switch (t) {
    case PrimitiveType::Decimal:
        Failf(at, "{}: Decimal primitives are not accepted", what);
    case PrimitiveType::None:
    case PrimitiveType::Null:
    case PrimitiveType::String:
        Failf(at, "{}: invalid primitive type {}", what, int(t));
    default:
        if (static_cast<int>(t) == 4 || static_cast<int>(t) > 18)
            Failf(at, "{}: invalid primitive type {}", what, int(t));
    }
    return t;
}

inline NrbfValue Decoder::ReadPrimitive(PrimitiveType t) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.primitive = t;
    v.offset = static_cast<std::uint32_t>(_pos);
    if (t == PrimitiveType::Char) {
        // One UTF-8 encoded character.
        std::uint8_t lead = U8("Char");
        // The lead byte decides how many bytes to require before the whole character is validated.
        // It has been consumed already, so both the bounds check and the final advance use len -
        // 1.
        int len = lead < 0x80             ? 1
                  : (lead & 0xE0) == 0xC0 ? 2
                  : (lead & 0xF0) == 0xE0 ? 3
                  : (lead & 0xF8) == 0xF0 ? 4
                                          : 0;
        if (len == 0) Fail(v.offset, "Char is not valid UTF-8");
        Need(static_cast<std::size_t>(len - 1), "Char");
        std::string_view s(reinterpret_cast<const char*>(_p + v.offset),
                           static_cast<std::size_t>(len));
        if (!ValidUtf8(s)) Fail(v.offset, "Char is not valid UTF-8");
        // Packs the UTF-8 bytes themselves, first byte lowest, not the code point. C3 A9 is stored
        // as 0xA9C3, so a consumer has to unpack the bytes before it can use the character.
        for (int i = 0; i < len; ++i)
            v.bits |= static_cast<std::uint64_t>(_p[v.offset + i]) << (8 * i);
        _pos += static_cast<std::size_t>(len - 1);
        return v;
    }
    const int size = PrimitiveSize(t);
    // Compares directly and calls Need only to raise the error, so PrimitiveName is not evaluated
    // for values that fit. The copies below depend on this check, as Fixed does none of its own.
    if (static_cast<std::size_t>(size) > Remaining())
        Need(static_cast<std::size_t>(size), PrimitiveName(t));
    // Fixed-size copies compile to single loads.
    switch (size) {
    case 1:
        v.bits = _p[_pos];
        break;
    case 2:
        v.bits = Fixed<std::uint16_t>();
        break;
    case 4:
        v.bits = Fixed<std::uint32_t>();
        break;
    case 8:
        v.bits = Fixed<std::uint64_t>();
        break;
    default:
        Failf(v.offset, "invalid primitive type {}", int(t));
    }
    _pos += static_cast<std::size_t>(size);
    // Only the low 62 bits are ticks, so the top two are masked off for the comparison. They stay
    // in v.bits for whoever interprets the value.
    if (t == PrimitiveType::DateTime &&
        static_cast<std::int64_t>(v.bits & 0x3FFF'FFFF'FFFF'FFFFull) > MAX_DATETIME_TICKS)
        Failf(v.offset, "DateTime ticks {} exceed the maximum {}",
              v.bits & 0x3FFF'FFFF'FFFF'FFFFull, MAX_DATETIME_TICKS);
    return v;
}

void Decoder::ReadLibrary() {
    std::size_t at = _pos;
    std::int32_t id = I32("BinaryLibrary id");
    if (id == 0) Fail(at, "BinaryLibrary: library id 0");
    if (_libraries.Contains(id)) Failf(at, "BinaryLibrary: duplicate library id {}", id);
    std::size_t nameAt = _pos;
    std::string_view simple = LibrarySimpleName(String("BinaryLibrary name"));
    // Library reports an undefined id as an empty view, so an empty name stored here would be
    // taken for a missing library.
    if (simple.empty()) Fail(nameAt, "BinaryLibrary: empty library name");
    _libraries.Insert(id, static_cast<std::uint32_t>(_libraryNames.size()));
    _libraryNames.push_back(simple);
}

// Two passes follow the layout of the stream: the type bytes of the members come together first,
// then the extra details of those members that have any. Merging the loops would read details as
// type bytes. The member names must be in place already, as they label the errors.
void Decoder::ReadMemberTypeInfo(NrbfClass& cls) {
    for (auto& m : cls.members) {
        std::size_t at = _pos;
        auto bt = U8("member binary type");
        if (bt > 7) Failf(at, "{}.{}: invalid binary type {}", cls.name, m.name, bt);
        m.type = static_cast<BinaryType>(bt);
    }
    for (auto& m : cls.members) {
        switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            m.primitive = ReadPrimitiveType(m.name);
            break;
        case BinaryType::SystemClass:
            m.className = Canonical(String(m.name));
            break;
        case BinaryType::Class: {
            m.className = Canonical(String(m.name));
            // The library must have been declared earlier in the stream, since its id is resolved
            // on the spot. Object references differ in this: they may point forward and wait for
            // Resolve.
            std::size_t at = _pos;
            std::int32_t lib = I32("member library id");
            m.library = Library(lib);
            if (m.library.empty())
                Failf(at, "{}.{}: undefined library id {}", cls.name, m.name, lib);
            break;
        }
        default:
            break;
        }
    }
}

std::uint32_t Decoder::ReadClassLayout(RecordType rt, std::size_t offset, bool system) {
    NrbfClass cls;
    cls.offset = static_cast<std::uint32_t>(offset);
    cls.name = Canonical(String("class name"));
    std::size_t at = _pos;
    std::int32_t count = I32("member count");
    // A member name takes at least its one length byte, so a count above the bytes left cannot be
    // honest. Checking before the resize keeps a small stream from demanding a huge member table.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining())
        Failf(at, "{}: member count {} exceeds remaining {} bytes", cls.name, count, Remaining());
    cls.members.resize(static_cast<std::size_t>(count));
    for (auto& m : cls.members) m.name = String("member name");
    (void)rt;
    ReadMemberTypeInfo(cls);
    if (!system) {
        std::size_t libAt = _pos;
        std::int32_t lib = I32("library id");
        cls.library = Library(lib);
        if (cls.library.empty()) Failf(libAt, "{}: undefined library id {}", cls.name, lib);
    }
    // The check happens before the layout enters the class table, so each class in the table has
    // passed it. ClassWithId records reuse a table entry and therefore need no check of their own.
    // Names are compared in canonical form and libraries by simple name.
    std::string_view allowed = _allowed.Find(cls.name, cls.library);
    if (allowed.empty())
        Failf(offset, "type '{}'{}{} is not allowed", cls.name, cls.library.empty() ? "" : " in ",
              cls.library);
    cls.name = allowed;
    _g.classes.push_back(std::move(cls));
    return static_cast<std::uint32_t>(_g.classes.size() - 1);
}

void Decoder::Push(std::uint32_t object, std::size_t offset) {
    // The limit replaces the protection a call stack would need: nesting lives in this vector, and
    // deep input ends in an error with an offset.
    if (_frames.size() >= NrbfReader::MAX_NESTING)
        Failf(offset, "records nested deeper than {} levels", NrbfReader::MAX_NESTING);
    // The starting slot is taken before the parent array has stored the slot that holds this
    // object. Run corrects it by one when the parent is an array.
    _frames.push_back({object, 0, _pending.size()});
}

// Reads the record up to its values and leaves those to Run, so nested records do not recurse. The
// id is registered first, then the object is added, then its frame is pushed; the frame needs the
// index of an object that is already in the table.
std::uint32_t Decoder::ReadObjectRecord(RecordType rt, std::size_t offset) {
    NrbfObject obj;
    obj.record = rt;
    obj.offset = static_cast<std::uint32_t>(offset);
    switch (rt) {
    case RecordType::ClassWithId: {
        obj.id = ObjectId("ClassWithId");
        std::size_t at = _pos;
        std::int32_t meta = I32("metadata id");
        std::uint32_t known = _ids.Find(meta);
        // Its own id is registered already but names no object yet.
        if (known >= _g.objects.size() || _g.objects[known].kind != NrbfObject::Kind::Class)
            Failf(at, "ClassWithId: metadata id {} names no class record", meta);
        obj.classIndex = _g.objects[known].classIndex;
        break;
    }
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
        obj.id = ObjectId("class record");
        obj.classIndex =
            ReadClassLayout(rt, offset, rt == RecordType::SystemClassWithMembersAndTypes);
        break;
    case RecordType::BinaryObjectString:
        obj.kind = NrbfObject::Kind::String;
        obj.id = ObjectId("BinaryObjectString");
        obj.text = String("BinaryObjectString");
        // A string is complete once its text is read, so it returns here and gets no frame.
        AddObject(obj);
        return static_cast<std::uint32_t>(_g.objects.size() - 1);
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
        obj.kind = NrbfObject::Kind::Array;
        obj.id = ObjectId("array");
        if (rt == RecordType::BinaryArray) {
            std::size_t at = _pos;
            std::uint8_t shape = U8("array shape");
            if (shape != 0) Failf(at, "BinaryArray: shape {} is not Single", shape);
            at = _pos;
            std::int32_t rank = I32("array rank");
            if (rank != 1) Failf(at, "BinaryArray: rank {} is not 1", rank);
        }
        std::size_t lengthAt = _pos;
        std::int32_t length = I32("array length");
        if (length < 0) Failf(lengthAt, "array length {} is negative", length);
        if (rt == RecordType::BinaryArray) {
            std::size_t at = _pos;
            auto bt = U8("array element type");
            if (bt > 7) Failf(at, "BinaryArray: invalid element type {}", bt);
            obj.elementType = static_cast<BinaryType>(bt);
            switch (obj.elementType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                obj.elementPrimitive = ReadPrimitiveType("array element");
                break;
            case BinaryType::SystemClass:
                obj.elementClass = Canonical(String("array element"));
                break;
            case BinaryType::Class: {
                obj.elementClass = Canonical(String("array element"));
                std::size_t libAt = _pos;
                std::int32_t lib = I32("array element library");
                obj.elementLibrary = Library(lib);
                if (obj.elementLibrary.empty())
                    Failf(libAt, "BinaryArray: undefined library id {}", lib);
                break;
            }
            default:
                break;
            }
        } else if (rt == RecordType::ArraySinglePrimitive) {
            obj.elementType = BinaryType::Primitive;
            obj.elementPrimitive = ReadPrimitiveType("array element");
        } else if (rt == RecordType::ArraySingleString) {
            obj.elementType = BinaryType::String;
        } else {
            obj.elementType = BinaryType::Object;
        }
        // Every slot costs at least one byte (a null run several), and primitives their size.
        std::size_t perSlot = 1;
        if (obj.elementType == BinaryType::Primitive && PrimitiveSize(obj.elementPrimitive) > 0)
            perSlot = static_cast<std::size_t>(PrimitiveSize(obj.elementPrimitive));
        // Dividing the bytes left avoids a product that could overflow. For 1000 eight-byte
        // elements with 4000 bytes left, 4000 / 8 = 500, so the length is refused before slots are
        // gathered.
        if (static_cast<std::size_t>(length) > Remaining() / perSlot)
            Failf(lengthAt, "array length {} exceeds remaining {} bytes", length, Remaining());
        obj.length = static_cast<std::uint32_t>(length);
        // Provisional for an array with elements: Run sets the real start when the array is
        // complete. An empty array keeps this value together with a count of 0.
        obj.first = static_cast<std::uint32_t>(_g.slots.size());
        break;
    }
    default:
        Failf(offset, "unexpected record type {}", int(rt));
    }
    if (obj.kind == NrbfObject::Kind::Class) {
        obj.count = static_cast<std::uint32_t>(_g.classes[obj.classIndex].members.size());
        // A ClassWithId record costs a few bytes but claims as many values as its layout has
        // members. Since each member needs at least one byte, this stops short records from
        // growing the value table without data behind them.
        if (obj.count > Remaining())
            Failf(offset, "{}: {} members exceed remaining {} bytes",
                  _g.classes[obj.classIndex].name, obj.count, Remaining());
        obj.first = static_cast<std::uint32_t>(_g.values.size());
        // The whole block is reserved before nested objects claim theirs, so a class keeps its
        // values contiguous and in member order even when members hold inline objects.
        _g.values.resize(_g.values.size() + obj.count);
    }
    // A class without members or an array of length 0 is finished already, so it gets no frame and
    // does not count towards the nesting limit.
    bool fill = obj.kind == NrbfObject::Kind::Class ? obj.count > 0 : obj.length > 0;
    AddObject(obj);
    auto index = static_cast<std::uint32_t>(_g.objects.size() - 1);
    if (fill) Push(index, offset);
    return index;
}

// Yields one value, skipping over library declarations that stand before it. An inline object
// becomes a Reference to its id, just like an explicit reference, so later passes treat both
// alike. The object's own values may still be unread at that point: the caller must compare the
// frame count to see whether a frame was pushed.
inline NrbfValue Decoder::ReadValueRecord(bool inArray, std::uint32_t& runLength) {
    runLength = 1;
    for (;;) {
        std::size_t at = _pos;
        auto rt = static_cast<RecordType>(U8("record type"));
        NrbfValue v;
        v.offset = static_cast<std::uint32_t>(at);
        switch (rt) {
        case RecordType::BinaryLibrary:
            ReadLibrary();
            continue;
        case RecordType::ObjectNull:
            return v;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!inArray) Fail(at, "null run outside an array");
            std::size_t countAt = _pos;
            std::int64_t n =
                rt == RecordType::ObjectNullMultiple256
                    ? static_cast<std::int64_t>(U8("null run"))
                    : static_cast<std::int64_t>(static_cast<std::uint32_t>(Le(4, "null run")));
            // The 32-bit count is read as unsigned and widened, so a value with its top bit set
            // shows up as too large instead of negative. Zero is refused because a slot entry
            // covers at least one slot.
            if (n < 1 || n > 0x7FFFFFFF) Failf(countAt, "null run of {} slots is invalid", n);
            runLength = static_cast<std::uint32_t>(n);
            return v;
        }
        case RecordType::MemberReference: {
            v.kind = NrbfValue::Kind::Reference;
            v.id = I32("MemberReference id");
            // The target is left unset, since the object may come later in the stream. Only id 0
            // can be refused now; undefined ids are found by Resolve.
            if (v.id == 0) Fail(at, "reference to object id 0");
            return v;
        }
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType t = ReadPrimitiveType("MemberPrimitiveTyped");
            v = ReadPrimitive(t);
            // Moves the offset back to the record type byte, so errors point at the start of the
            // record and not at its payload.
            v.offset = static_cast<std::uint32_t>(at);
            return v;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            std::uint32_t index = ReadObjectRecord(rt, at);
            v.kind = NrbfValue::Kind::Reference;
            v.id = _g.objects[index].id;
            return v;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            Failf(at, "record type {} is not accepted", int(rt));
        default:
            Failf(at, "unexpected record type {}", int(rt));
        }
    }
}

// Alternates between two states: with no open frame it reads top-level records until MessageEnd,
// otherwise it continues filling the innermost object. MessageEnd inside an object is an error,
// because ReadValueRecord does not accept it. Roots and references are looked up only after the
// last record, when the ids are complete.
void Decoder::Run() {
    if (_size > NrbfReader::MAX_STREAM_BYTES)
        Failf(0, "stream of {} bytes exceeds the limit of {}", _size, NrbfReader::MAX_STREAM_BYTES);
    if (U8("header") != 0) Fail(0, "stream does not start with a SerializedStreamHeader");
    std::size_t rootAt = _pos;
    std::int32_t rootId = I32("root id");
    I32("header id");
    std::size_t versionAt = _pos;
    std::int32_t major = I32("major version");
    std::int32_t minor = I32("minor version");
    if (major != 1 || minor != 0)
        Failf(versionAt, "unsupported format version {}.{}", major, minor);
    _frames.reserve(NrbfReader::MAX_NESTING);
    _pending.reserve(64);
    // Guesses from the size of the bytes present, never from sizes the stream declares.
    _g.objects.reserve(_size / 24);
    _g.values.reserve(_size / 8);
    _g.slots.reserve(_size / 24);

    for (;;) {
        if (_frames.empty()) {
            std::size_t at = _pos;
            auto rt = static_cast<RecordType>(U8("record type"));
            if (rt == RecordType::MessageEnd) break;
            switch (rt) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                ReadObjectRecord(rt, at);
                break;
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                Failf(at, "record type {} is not accepted", int(rt));
            default:
                Failf(at, "unexpected record type {} at top level", int(rt));
            }
            continue;
        }
        const std::size_t depth = _frames.size();
        const std::uint32_t objIndex = _frames.back().object;
        const NrbfObject& obj = _g.objects[objIndex];
        if (obj.kind == NrbfObject::Kind::Class) {
            // Fill members until the last, or until an inline record opens a frame of its own.
            // The member table stays put when the class list grows; the object table may not.
            const NrbfMember* members = _g.classes[obj.classIndex].members.data();
            // Copied out because reading a member can add objects and reallocate the table, which
            // would leave obj dangling. The array branch below takes copies for the same reason.
            const std::uint32_t first = obj.first, count = obj.count;
            std::uint32_t member = _frames.back().next;
            while (member < count) {
                const NrbfMember& m = members[member];
                NrbfValue v;
                if (m.type == BinaryType::Primitive) {
                    v = ReadPrimitive(m.primitive);
                } else {
                    std::uint32_t run = 1;
                    v = ReadValueRecord(false, run);
                }
                _g.values[first + member] = v; // sized when the object was read
                ++member;
                // One value pushes at most one frame. When the depth has changed, the nested
                // object's values come next in the stream, so this object has to pause.
                if (_frames.size() != depth) break;
            }
            // Written through depth - 1 because the top of the stack may now be the nested
            // object's frame.
            _frames[depth - 1].next = member;
            // If the last member opened a frame, this one stays with next equal to count. It is
            // popped on a later turn, once the nested object is finished and the member loop has
            // nothing left to do.
            if (member == count && _frames.size() == depth) _frames.pop_back();
            continue;
        }
        // Array: slots gather in the pending buffer and move to the graph in one block when the
        // array is complete, so an array nested inline in another keeps both contiguous.
        const std::uint32_t length = obj.length;
        const BinaryType elementType = obj.elementType;
        const PrimitiveType elementPrimitive = obj.elementPrimitive;
        std::uint32_t next = _frames.back().next;
        while (next < length) {
            NrbfSlot slot;
            if (elementType == BinaryType::Primitive) {
                slot.value = ReadPrimitive(elementPrimitive);
            } else {
                std::size_t at = _pos;
                std::uint32_t run = 1;
                slot.value = ReadValueRecord(true, run);
                // Subtracting cannot wrap because next is below length here. With length 5 and
                // next 3, a run of 3 exceeds the 2 slots left and fails.
                if (run > length - next)
                    Failf(at, "null run of {} slots overflows the array's {} remaining slots", run,
                          length - next);
                slot.count = run;
            }
            // Advances by covered slots while one entry is stored. An array of length 10 made of a
            // string and a run of 9 nulls ends with two entries, so the object's count is 2 and
            // its length 10.
            next += slot.count;
            _pending.push_back(slot);
            // An inline record may have pushed a frame; its slots start after this one.
            if (_frames.size() != depth) {
                // With 4 pending slots, the nested frame recorded 4 as its start, but this array's
                // own slot has just taken index 4. The nested array must start at 5, or it would
                // carry off its parent's slot.
                ++_frames.back().pendingStart;
                break;
            }
        }
        _frames[depth - 1].next = next;
        if (next == length && _frames.size() == depth) {
            const std::size_t from = _frames.back().pendingStart;
            // Looked up again by index because the table may have grown since obj was taken.
            NrbfObject& done = _g.objects[objIndex];
            done.first = static_cast<std::uint32_t>(_g.slots.size());
            done.count = static_cast<std::uint32_t>(_pending.size() - from);
            _g.slots.insert(_g.slots.end(), _pending.begin() + static_cast<std::ptrdiff_t>(from),
                            _pending.end());
            // Drops just this array's slots; those of the enclosing arrays lie before them and
            // stay pending. Inner arrays finish first, so their blocks come earlier in the graph
            // than the outer one's.
            _pending.resize(from);
            _frames.pop_back();
        }
    }
    _g.endOffset = _pos;
    _g.trailingBytes = Remaining();

    // The root is named in the header but may stand anywhere in the stream, so it is looked up at
    // the end. A root id of 0 also finds nothing.
    std::uint32_t root = _ids.Find(rootId);
    if (root == NrbfIdTable::NONE) Failf(rootAt, "root id {} names no object", rootId);
    if (_g.objects[root].kind != NrbfObject::Kind::Class)
        Failf(rootAt, "root id {} is not a class record", rootId);
    _g.root = root;
    // CheckCycles follows the target fields, so Resolve has to run first. Its false result is no
    // error: it only means that the quick proof did not succeed.
    if (!Resolve(_g)) CheckCycles(_g);
}

// Resolves every reference in one pass from the last object to the first. When every edge
// leads to a later object, or to a string (which leads nowhere), no cycle can exist and the
// longest chain from each object is known when the pass reaches it; returns whether that
// proves the graph acyclic and shallow enough, so the full walk can be skipped.
bool Decoder::Resolve(NrbfGraph& g) {
    std::vector<std::uint8_t>& depth = _scratch.depth; // longest chain in objects, capped
    depth.assign(g.objects.size(), 0);
    bool forward = true;
    auto resolve = [&](NrbfValue& v, std::uint32_t from, unsigned& d) {
        if (v.kind != NrbfValue::Kind::Reference) return;
        std::uint32_t target = _ids.Find(v.id);
        if (target == NrbfIdTable::NONE) Failf(v.offset, "reference to undefined id {}", v.id);
        v.target = target;
        NrbfObject& t = g.objects[target];
        // Inline objects arrive as references too, so the place where an object is written counts
        // as one of its uses.
        t.refs++;
        const bool text = t.kind == NrbfObject::Kind::String;
        // An edge to the same or an earlier object could close a loop. After the first such edge
        // the measured depths are no longer relied on, but the pass goes on, because the remaining
        // references still need their targets.
        if (target <= from && !text) forward = false;
        // A string ends a chain wherever it stands; a later object was measured already.
        const unsigned below = text ? 1u : depth[target];
        if (forward && below + 1 > d) d = below + 1;
    };
    // Going backwards means that the target of a forward edge has its depth already. If object 0
    // refers to array 1 and that holds string 2, the depths become 1 for the string, 2 for the
    // array and 3 for object 0. Objects the root does not reach are resolved as well, so an
    // undefined id there also fails.
    for (std::size_t i = g.objects.size(); i-- > 0;) {
        const NrbfObject& o = g.objects[i];
        const auto from = static_cast<std::uint32_t>(i);
        unsigned d = 1;
        if (o.kind == NrbfObject::Kind::Class) {
            for (std::uint32_t k = 0; k < o.count; ++k) resolve(g.values[o.first + k], from, d);
        } else if (o.kind == NrbfObject::Kind::Array) {
            for (std::uint32_t k = 0; k < o.count; ++k)
                resolve(g.slots[o.first + k].value, from, d);
        }
        // Saturates well above the limit, so a deep chain still reads as too deep.
        depth[i] = static_cast<std::uint8_t>(std::min(d, 255u));
    }
    return forward && depth[g.root] <= NrbfReader::MAX_NESTING;
}

void Decoder::CheckCycles(NrbfGraph& g) {
    // Iterative depth-first walk: 0 unseen, 1 on the current path, 2 done.
    std::vector<std::uint8_t> state(g.objects.size(), 0);
    struct Step {
        // The edge counter remembers where to resume in this object after a nested one is done,
        // taking the place of a recursive call's local variable.
        std::uint32_t object;
        std::uint32_t edge;
    };
    std::vector<Step> stack;
    stack.reserve(NrbfReader::MAX_NESTING + 1);
    stack.push_back({g.root, 0});
    state[g.root] = 1;
    while (!stack.empty()) {
        Step& s = stack.back();
        const NrbfObject& o = g.objects[s.object];
        const NrbfValue* next = nullptr;
        if (o.kind == NrbfObject::Kind::Class) {
            while (s.edge < o.count && !next) {
                const NrbfValue& v = g.values[o.first + s.edge++];
                if (v.kind == NrbfValue::Kind::Reference) next = &v;
            }
        } else if (o.kind == NrbfObject::Kind::Array) {
            while (s.edge < o.count && !next) {
                const NrbfValue& v = g.slots[o.first + s.edge++].value;
                if (v.kind == NrbfValue::Kind::Reference) next = &v;
            }
        }
        // No reference is left, so the object and what it leads to are finished. Strings have no
        // edges and end here on their first visit.
        if (!next) {
            state[s.object] = 2;
            stack.pop_back();
            continue;
        }
        // A target on the current path closes a loop, and an object that refers to itself is
        // caught the same way. A target marked 2 is merely shared between several owners, which is
        // allowed, and is not walked again.
        if (state[next->target] == 1)
            Failf(next->offset, "reference cycle through id {}", next->id);
        if (state[next->target] == 2) continue;
        if (stack.size() >= NrbfReader::MAX_NESTING)
            Failf(next->offset, "references nested deeper than {} levels", NrbfReader::MAX_NESTING);
        state[next->target] = 1;
        // Comes last in the loop body because growing the stack could invalidate s, which is not
        // used after this point.
        stack.push_back({next->target, 0});
    }
}

} // namespace

bool IsValidUtf8(std::string_view s) {
    return ValidUtf8(s);
}

// The graph owns a copy of the bytes, so the input may go away afterwards, while the allow-list
// must remain. Returning the graph keeps its views valid because the buffer is held by pointer and
// does not move with it. A failed decode throws and yields no graph.
NrbfGraph NrbfReader::Decode(std::string_view bytes, const NrbfAllowList& allowed) {
    NrbfGraph g;
    DecoderScratch::TrimOnExit trim{Scratch()};
    Decoder(bytes, allowed, false, g, trim.scratch).Run();
    return g;
}

// Reuses the tables of g and reads the caller's bytes in place, which suits repeated loads but
// ties the graph to those bytes. When decoding throws, g may hold part of the stream with
// unresolved references, so it must not be read before another decode succeeds.
void NrbfReader::DecodeInto(std::string_view bytes, const NrbfAllowList& allowed, NrbfGraph& g) {
    DecoderScratch::TrimOnExit trim{Scratch()};
    Decoder(bytes, allowed, true, g, trim.scratch).Run();
}

} // namespace Nrbf
