// The decoder against hostile streams (each with its error and offset, and allocation bounded
// by the file size), and typed round trips through the encoder and binder.
#include "core/saves/NrbfReader.h"

#include "SaveTestKit.h"
#include "core/saves/NrbfWriter.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <vector>

namespace {
// Running totals for the whole test binary, since the operator new below replaces the global one.
// Frees are not subtracted, so memory held only briefly still counts. They are atomic because any
// thread may allocate.
std::atomic<std::size_t> g_allocatedBytes{0};
std::atomic<std::size_t> g_allocations{0};
} // namespace

// The counters have internal linkage, so code in other test files reads the count through this
// function. Only the difference between two calls means anything.
std::size_t savetest::AllocationCount() {
    return g_allocations;
}

// Out of line, like the deletes below, so an optimising build does not pair malloc with delete.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocatedBytes += n;
    ++g_allocations;
    // malloc(0) may return null, which would look like exhaustion here. Operator new must return a
    // non-null pointer even for zero bytes, hence the request for at least one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// Both forms of delete have to be replaced together with new: the memory comes from malloc, so it
// must go back through free. The size is not needed for that.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Nrbf::BinaryType;
using Nrbf::NrbfWriter;
using Nrbf::PrimitiveType;
using Nrbf::WireMember;

// A stream under construction, remembering where the fault was planted.
struct Stream {
    // The writer appends to this string, so it is declared before w, and Raw and writer calls can
    // be mixed freely: both add to the same end.
    std::string bytes;
    NrbfWriter w{bytes};
    std::size_t faultAt = 0;
    // Call it just before writing the bytes the decoder should object to; the current length is
    // then the offset the error must report.
    void Mark() { faultAt = bytes.size(); }
    void Raw(std::initializer_list<int> b) {
        for (int x : b) bytes.push_back(static_cast<char>(x));
    }
    void I32(std::int32_t v) { w.Int32(v); }
    // Id 1 is the usual root and id 2 goes to the library that game classes name as their last
    // argument, so further objects in these streams start at 3.
    void Start(std::int32_t root = 1) {
        w.Header(root);
        w.Library(2, Nrbf::GAME_LIBRARY);
    }
};

// A single member of type Object accepts any record as its value, which lets a short stream hold
// strings, arrays, nested objects or references wherever a test needs them.
const WireMember OBJECT_MEMBER[] = {{"X", BinaryType::Object, {}, {}, false}};

// Builds the stream for one named case, with faultAt set to the offset where decoding must stop.
// Everything before the mark has to be well formed, or the decoder would fail earlier with another
// error.
Stream Hostile(const std::string& which) {
    Stream s;
    if (which == "type not allowed") {
        s.Start();
        s.Mark();
        s.w.ClassWithMembersAndTypes(1, "System.Diagnostics.Process", {}, 0);
        s.w.MessageEnd();
    } else if (which == "transport in boosters") {
        Continent c;
        c.Passages = nullptr;
        c.Ugrades = nullptr;
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Continent", Saves::WireMembersOf<Continent>(), 2);
        s.w.String(3, "c");
        // The values follow the order of WireMembersOf<Continent>(). Reference(4) points forward
        // to the list, which comes next as a record of its own, and the list in turn points
        // forward to array 5.
        s.I32(1), s.I32(0), s.w.Double(0), s.w.Double(0);
        s.w.Null(), s.w.Reference(4), s.w.Null();
        s.w.UInt64(0), s.w.Int64(0);
        const WireMember list[] = {
            {"_items", BinaryType::Class, {}, "IBooster[]", true},
            {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
        s.w.ClassWithMembersAndTypes(4, Saves::ListTypeName<IBooster>(), list, 0);
        s.w.Reference(5), s.I32(1), s.I32(1);
        s.w.BinaryArrayOfClass(5, 1, "IBooster", 2);
        // The fault lies at the array slot that refers to object 6, not at the Transport record
        // after it. The slot's offset must therefore be kept until the type of its target is
        // known.
        s.Mark();
        s.w.Reference(6);
        s.w.ClassWithMembersAndTypes(6, "Transport", Saves::WireMembersOf<Transport>(), 2);
        s.w.String(7, "ferry"), s.I32(1);
        s.w.MessageEnd();
    } else if (which == "array length 2^31-1 in 40 bytes") {
        s.w.Header(1);
        s.Raw({15}), s.I32(1);
        // The length field is marked because it is the claim that cannot hold: 2147483647 elements
        // in a stream padded to 40 bytes in all.
        s.Mark();
        s.I32(0x7FFFFFFF), s.Raw({8});
        s.bytes.resize(40, '\0');
    } else if (which == "null run of 2^31 slots") {
        s.w.Header(1);
        s.Raw({16}), s.I32(1), s.I32(4);
        s.Raw({14});
        s.Mark();
        // Little-endian 0x80000000, which is 2147483648 when read as unsigned. Read as signed it
        // would be negative and the message would show another number. The array has only 4 slots.
        s.Raw({0, 0, 0, 0x80});
        s.w.MessageEnd();
    } else if (which == "nesting 10000 deep") {
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
        for (int i = 0; i < 10000; ++i) {
            // The root is level 1 and the object written at step i is level i + 2. With a limit of
            // 64, step 63 opens level 65, the first one refused.
            if (i == Nrbf::NrbfReader::MAX_NESTING - 1) s.Mark();
            // Reuses the member layout of object 1 under a new id, so each object becomes the X of
            // the one before it.
            s.w.ClassWithId(3 + i, 1);
        }
        s.w.Null();
        s.w.MessageEnd();
    } else if (which == "reference cycle" || which == "undefined id") {
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
        s.w.Reference(3);
        s.w.ClassWithId(3, 1);
        s.Mark();
        // Both cases share the path 1 -> 3 and differ in the last step: back to 1 closes a loop,
        // while 99 names an object that never appears. The error belongs to this last reference,
        // not to the first.
        s.w.Reference(which == "undefined id" ? 99 : 1);
        s.w.MessageEnd();
    } else if (which == "duplicate id") {
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
        s.w.String(3, "a");
        // The string record is spelled out by hand because w.String writes it in one go, while the
        // mark has to fall between the record type and the repeated id.
        s.Raw({6});
        s.Mark();
        s.I32(3), s.Raw({1, 'b'});
        s.w.MessageEnd();
    } else if (which == "id 0") {
        s.Start(0);
        s.Raw({5});
        s.Mark();
        // The stream ends right after the id, so the expected message can only appear if the id is
        // checked before anything more is read.
        s.I32(0);
    } else if (which == "invalid utf-8") {
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
        s.Raw({6}), s.I32(3);
        s.Mark();
        // The length 2 is correct, but 0xC3 opens a two-byte sequence and 0x28 is not a
        // continuation byte (0x80 to 0xBF). The reported offset is that of the length, not of the
        // bad byte.
        s.Raw({2, 0xC3, 0x28});
        s.w.MessageEnd();
    } else if (which == "string length past the end") {
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
        s.Raw({6}), s.I32(3);
        s.Mark();
        // The length is stored seven bits per byte, lowest first: 127 + (127 << 7) + (3 << 14) =
        // 65535, with a single byte of text left in the stream.
        s.Raw({0xFF, 0xFF, 0x03, 'a'});
    } else if (which == "ticks beyond the maximum") {
        const WireMember m[] = {
            {"_generatedCount", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
            {"_lastActiveDate", BinaryType::Primitive, PrimitiveType::DateTime, {}, false}};
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "DoubloonsGenerator+State", m, 2);
        s.I32(0);
        s.Mark();
        // The first value past the limit. It still fits in the low 62 bits, so it is refused for
        // its tick count and does not spill into the two kind bits above.
        s.w.UInt64(static_cast<std::uint64_t>(Nrbf::MAX_DATETIME_TICKS) + 1);
        s.w.MessageEnd();
    } else if (which == "record 2" || which == "record 3" || which == "record 21") {
        s.Start();
        s.Mark();
        // Skips the seven characters of "record " to read the number. The zero bytes added next
        // leave enough input, so the refusal must come from the type and not from the end of the
        // stream.
        s.Raw({std::atoi(which.c_str() + 7)});
        s.bytes.append(30, '\0');
    } else if (which == "decimal primitive") {
        const WireMember m[] = {{"D", BinaryType::Primitive, PrimitiveType::Decimal, {}, false}};
        s.Start();
        std::size_t before = s.bytes.size();
        s.w.ClassWithMembersAndTypes(1, "Passage", m, 2);
        // The writer emits the record in one call, so the offset is added up: record type 1,
        // object id 4, "Passage" with its length byte 8, member count 4, "D" with its length byte
        // 2, binary type 1. That is 20 bytes after the record's start.
        s.faultAt = before + 1 + 4 + 8 + 4 + 2 + 1; // the primitive type byte of D
        s.w.MessageEnd();
    }
    return s;
}

TEST(NrbfReaderHostile, EachInputFailsWithItsErrorAndOffset) {
    struct Row {
        const char* which;
        const char* message;
    };
    const Row rows[] = {
        {"type not allowed", "type 'System.Diagnostics.Process' is not allowed"},
        {"transport in boosters", "Transport does not fit a list of IBooster"},
        {"array length 2^31-1 in 40 bytes", "array length 2147483647 exceeds remaining"},
        {"null run of 2^31 slots", "null run of 2147483648 slots is invalid"},
        {"nesting 10000 deep", "nested deeper than 64 levels"},
        {"reference cycle", "reference cycle"},
        {"undefined id", "reference to undefined id 99"},
        {"duplicate id", "duplicate object id 3"},
        {"id 0", "object id 0"},
        {"invalid utf-8", "not valid UTF-8"},
        {"string length past the end", "exceeds remaining"},
        {"ticks beyond the maximum", "DateTime ticks 3155378976000000000 exceed the maximum"},
        {"record 2", "record type 2 is not accepted"},
        {"record 3", "record type 3 is not accepted"},
        {"record 21", "record type 21 is not accepted"},
        {"decimal primitive", "Decimal primitives are not accepted"},
    };
    (void)Saves::SchemaAllowList(); // built once per process, not per decode
    for (const Row& row : rows) {
        SCOPED_TRACE(row.which);
        Stream s = Hostile(row.which);
        // Taken after the stream is built, so that only decoding and the error handling below
        // count towards the limit.
        std::size_t before = g_allocatedBytes;
        try {
            (void)Saves::RootCodec<Continent>::Decode(s.bytes);
            // Reached only when no error was thrown. An exception of another type, such as
            // bad_alloc, passes the handler below and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const NrbfError& e) {
            EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.what();
            EXPECT_EQ(e.Offset(), s.faultAt) << e.what();
        }
        // Allocation follows the bytes present, never the sizes the stream claims.
        EXPECT_LT(g_allocatedBytes - before, 4096 + 200 * s.bytes.size());
    }
}

// Unlike the inline nesting case, these objects lie side by side in the stream and are deep only
// through their references, so counting open records while reading would not notice them.
TEST(NrbfReaderHostile, ReferenceChainsPastTheNestingLimitFail) {
    // root -> 3 -> 4 -> ... as top-level records: `objects` records on the chain in all. Written
    // in chain order every reference points forward; in reverse each points back to an earlier
    // record, which also must not hide the depth.
    struct Row {
        std::int32_t objects;
        bool reversed;
        bool fails;
    };
    const std::int32_t limit = static_cast<std::int32_t>(Nrbf::NrbfReader::MAX_NESTING);
    const Row rows[] = {{limit, false, false},
                        {limit + 1, false, true},
                        {limit, true, false},
                        {limit + 1, true, true},
                        {300, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.objects << (row.reversed ? " reversed" : ""));
        Stream s;
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
        s.w.Reference(3);
        // The root is one of the objects, so 64 objects give last = 65, and ids 3 to 65 are the
        // other 63.
        const std::int32_t last = 3 + row.objects - 2; // ids 3..last follow the root
        for (std::int32_t k = 0; k < row.objects - 1; ++k) {
            const std::int32_t id = row.reversed ? last - k : 3 + k;
            s.w.ClassWithId(id, 1);
            if (id == last)
                s.w.Null();
            else
                s.w.Reference(id + 1);
        }
        s.w.MessageEnd();
        // Only the decoder runs, without binding, because the rows that must succeed have a root
        // whose member X is made up for the test.
        try {
            (void)Nrbf::NrbfReader::Decode(s.bytes, Saves::SchemaAllowList());
            EXPECT_FALSE(row.fails) << "decoded";
        } catch (const NrbfError& e) {
            EXPECT_TRUE(row.fails) << e.what();
            EXPECT_NE(e.Message().find("references nested deeper than"), std::string::npos)
                << e.what();
        }
    }
}

TEST(NrbfReaderHostile, HugeFilesAreRefused) {
    std::string big(Nrbf::NrbfReader::MAX_STREAM_BYTES + 1, '\0');
    EXPECT_THROW((void)Saves::RootCodec<Continent>::Decode(big), NrbfError);
}

// All arrays keep their slots in the shared g.slots and find them by first and count. Array 4 is
// read while array 3 is still being filled, so its two slots must not land inside the range of
// array 3.
TEST(NrbfReader, ArrayNestedInlineInAnArrayKeepsItsOwnSlots) {
    // object[] { string[] {"a", "b"}, "c", null } inline in a record member.
    Stream s;
    s.Start();
    s.w.ClassWithMembersAndTypes(1, "Passage", OBJECT_MEMBER, 2);
    s.Raw({16}), s.I32(3), s.I32(3);
    s.w.ArraySingleString(4, 2);
    s.w.String(5, "a"), s.w.String(6, "b");
    s.w.String(7, "c");
    s.w.Null();
    s.w.MessageEnd();
    const Nrbf::NrbfGraph g = Nrbf::NrbfReader::Decode(s.bytes, Saves::SchemaAllowList());
    auto byId = [&](std::int32_t id) -> const Nrbf::NrbfObject& {
        for (const auto& o : g.objects)
            if (o.id == id) return o;
        throw std::runtime_error("no object " + std::to_string(id));
    };
    // Objects written inline also appear as references to their ids. Any other value, such as
    // null, gives 0, which cannot be confused with an object because id 0 is refused.
    auto slotIds = [&](const Nrbf::NrbfObject& a) {
        std::vector<std::int32_t> ids;
        for (std::uint32_t k = 0; k < a.count; ++k) {
            const auto& v = g.slots[a.first + k].value;
            ids.push_back(v.kind == Nrbf::NrbfValue::Kind::Reference ? v.id : 0);
        }
        return ids;
    };
    EXPECT_EQ(slotIds(byId(3)), (std::vector<std::int32_t>{4, 7, 0}));
    EXPECT_EQ(slotIds(byId(4)), (std::vector<std::int32_t>{5, 6}));
}

TEST(RecordCodec, ContinentRoundTripKeepsEveryValue) {
    Continent c = savetest::SampleContinent("continent_1", 3);
    // The sample has two boosters, so this null becomes the third element. Together with the null
    // Crew it checks that nulls keep their place in a list and in a member.
    c.Boosters->push_back(nullptr);
    c.Passages->at(1)->Crew = nullptr;
    // Sets both kind bits above the 62 bits of ticks. Comparing raw values shows that the kind
    // survives and not just the ticks.
    c.EnterBackgroundDate = DateTime::FromRaw((3ull << 62) | 5);
    const std::string bytes = savetest::Encode(c);
    auto back = Saves::RootCodec<Continent>::Decode(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->EnterBackgroundDate.raw, c.EnterBackgroundDate.raw);
    EXPECT_EQ(back->OfflineRewardTimeSpan.ticks, c.OfflineRewardTimeSpan.ticks);
    ASSERT_EQ(back->Passages->size(), 3u);
    EXPECT_EQ(back->Passages->at(1)->Crew, nullptr);
    EXPECT_NE(dynamic_cast<PassageLighthouse*>(back->Passages->at(0)->Houses->at(1).get()),
              nullptr);
    EXPECT_EQ(dynamic_cast<PassageLighthouse&>(*back->Passages->at(0)->Houses->at(1)).Level, 2);
    ASSERT_EQ(back->Boosters->size(), 3u);
    EXPECT_EQ(back->Boosters->at(2), nullptr);
    auto* income = dynamic_cast<BoosterIncome*>(back->Boosters->at(0).get());
    ASSERT_NE(income, nullptr);
    EXPECT_TRUE(income->IsActive);
    EXPECT_EQ(income->RemainTime, 3.5f);
    EXPECT_EQ(income->BoosterType, BoosterType::Income2X);
    EXPECT_EQ(back->Ugrades->at(0)->Id(), "upgrade_income");
    EXPECT_EQ(back->Ugrades->at(0)->Level(), 2);
    // Deterministic: the decoded graph encodes to the same bytes.
    EXPECT_EQ(savetest::Encode(*back), bytes);
}

// Capacity starts at 4 and doubles when exceeded, so 5 items give 8 and 9 give 16. The array in
// the file has the length of the capacity, not of the item count, and binding must drop the unused
// slots.
TEST(RecordCodec, ListCapacityFollowsAddGrowth) {
    struct Row {
        std::size_t n, capacity;
    };
    for (Row row : {Row{0, 0}, Row{1, 4}, Row{4, 4}, Row{5, 8}, Row{9, 16}}) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(Saves::ListCapacity(row.n), row.capacity);
        Quavelo::PassageImproveData d;
        // Texts repeat after the third item, so the longer rows also cover strings the encoder has
        // met before.
        for (std::size_t i = 0; i < row.n; ++i)
            d.Objects->push_back("item" + std::to_string(i % 3));
        auto g = Nrbf::NrbfReader::Decode(Saves::RootCodec<Quavelo::PassageImproveData>::Encode(d),
                                          Saves::SchemaAllowList());
        bool found = false;
        for (const auto& o : g.objects)
            if (o.kind == Nrbf::NrbfObject::Kind::Array) found = (o.length == row.capacity);
        EXPECT_TRUE(found);
        auto back = Saves::RootCodec<Quavelo::PassageImproveData>::Bind(g);
        EXPECT_EQ(*back->Objects, *d.Objects);
    }
}

TEST(RecordCodec, BindingRejectsWrongMembersAndSkipsUnknownOnes) {
    const WireMember wrongType[] = {
        {"_generatedCount", BinaryType::Primitive, PrimitiveType::Double, {}, false},
        {"_lastActiveDate", BinaryType::Primitive, PrimitiveType::DateTime, {}, false}};
    const WireMember missing[] = {
        {"_generatedCount", BinaryType::Primitive, PrimitiveType::Int32, {}, false}};
    const WireMember extra[] = {
        {"_generatedCount", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
        {"Later", BinaryType::Primitive, PrimitiveType::Int32, {}, false},
        {"_lastActiveDate", BinaryType::Primitive, PrimitiveType::DateTime, {}, false}};
    // The callback must write one value for each member of m, in the same order and of the
    // declared type. The stream is then well formed, and any error comes from matching members to
    // the record.
    auto build = [](std::span<const WireMember> m, auto&& values) {
        Stream s;
        s.Start();
        s.w.ClassWithMembersAndTypes(1, "DoubloonsGenerator+State", m, 2);
        values(s);
        s.w.MessageEnd();
        return s.bytes;
    };
    using State = DoubloonsGenerator::State;
    try {
        (void)Saves::RootCodec<State>::Decode(
            build(wrongType, [](Stream& s) { s.w.Double(1), s.w.UInt64(0); }));
        ADD_FAILURE();
    } catch (const NrbfError& e) {
        EXPECT_NE(e.Message().find(
                      "DoubloonsGenerator+State._generatedCount: expected Int32, got Double"),
                  std::string::npos)
            << e.what();
    }
    try {
        (void)Saves::RootCodec<State>::Decode(build(missing, [](Stream& s) { s.I32(1); }));
        ADD_FAILURE();
    } catch (const NrbfError& e) {
        EXPECT_NE(e.Message().find("missing member _lastActiveDate"), std::string::npos)
            << e.what();
    }
    platform::LogCapture log;
    // The unknown member sits between the two known ones. Its value 9 must be read and dropped,
    // and _lastActiveDate found by name: matching by position would give it the wrong value.
    auto state = Saves::RootCodec<State>::Decode(
        build(extra, [](Stream& s) { s.I32(7), s.I32(9), s.w.UInt64(5); }));
    EXPECT_EQ(state->_generatedCount, 7);
    EXPECT_EQ(state->_lastActiveDate.raw, 5u);
    EXPECT_TRUE(log.Contains("unknown member Later skipped"));
}

TEST(RecordCodec, PackErrorsNameTheJsonPath) {
    Continent c = savetest::SampleContinent("c", 3);
    Saves::Json j = Saves::RootCodec<Continent>::ToJson(c);
    j["Passages"][2]["Houses"][0]["IsBought"] = "yes";
    try {
        (void)Saves::PackFromJson(j);
        ADD_FAILURE();
    } catch (const Saves::JsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "$.Passages[2].Houses[0].IsBought: expected boolean, got string");
    }
    // Starts again from clean JSON, since the bad IsBought value would otherwise still be there to
    // cause the exception.
    j = Saves::RootCodec<Continent>::ToJson(c);
    j["Boosters"][0]["$type"] = "Transport";
    EXPECT_THROW((void)Saves::PackFromJson(j), Saves::JsonSchemaError);
}

} // namespace
