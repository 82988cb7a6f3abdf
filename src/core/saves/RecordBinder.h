// The binder's state: turns a decoded graph into typed records, checking each member's wire
// type once per class and sharing records that the file references more than once.
#pragma once

#include "core/saves/RecordSchema.h"

namespace Saves {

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

} // namespace Saves
