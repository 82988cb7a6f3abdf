// Null strings in save files: a .NET record's string member or List<string> element may be
// ObjectNull, which must load as null (not ""), dump as JSON null and be written back as
// ObjectNull, so a file Mono wrote packs back to its very bytes.
#include "app/SaveSchema.h"
#include "core/saves/RecordCodec.h"
#include "tutorial/PassageImproveDataTraits.h"

#include "SaveTestKit.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Reads in binary so the bytes arrive unchanged for the byte-for-byte comparisons. A file that
// cannot be opened gives an empty string and no error, which is why the round-trip tests assert
// that the result is not empty before decoding it.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/core/saves/fixtures/" + name,
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using ImproveCodec = Saves::RootCodec<Quavelo::PassageImproveData>;

// Takes one file down two independent paths, typed decode and encode, then JSON dump and pack, and
// expects the original bytes from both. A null turned into "" on either path would change the
// output.
TEST(RecordCodecNulls, MonoFileWithNullMembersLoadsThemAsNullAndEncodesBackByteForByte) {
    const std::string bytes = Fixture("Continent_nulls.dat");
    ASSERT_FALSE(bytes.empty());
    auto c = Saves::RootCodec<Continent>::Decode(bytes);
    ASSERT_NE(c, nullptr);
    const Passage& p = *c->Passages->at(0);
    // The rows hold references into the decoded continent, so `c` has to stay alive for as long as
    // they are used.
    struct Row {
        const char* what;
        const RecordString& id;
        bool isNull;
    };
    const Row rows[] = {{"continent id", c->Id, true},
                        {"passage id", p.Id, true},
                        {"first house id", p.Houses->at(0)->Id, true},
                        {"lighthouse id", p.Houses->at(1)->Id, false},
                        {"crew id (empty, not null)", p.Crew->at(0)->Id, false},
                        {"transport id", p.Transports->at(0)->Id, false}};
    for (const Row& r : rows) EXPECT_EQ(r.id.IsNull(), r.isNull) << r.what;
    // An empty id is a value of its own: it equals "" and still reports IsNull() as false, as its
    // row above expects.
    EXPECT_EQ(p.Crew->at(0)->Id, "");
    auto upgrade = std::dynamic_pointer_cast<ContinentUpgrade>(c->Ugrades->at(0));
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(static_cast<const RecordString&>(upgrade->Id()).IsNull())
        << "a base class's private string field";
    EXPECT_EQ(Saves::RootCodec<Continent>::Encode(*c), bytes);

    const Saves::Json j = Saves::DumpToJson(bytes);
    EXPECT_TRUE(j["Id"].is_null());
    EXPECT_TRUE(j["Passages"][0]["Houses"][0]["Id"].is_null());
    EXPECT_EQ(j["Passages"][0]["Crew"][0]["Id"], "");
    // The field belongs to the base class, so its JSON key carries the class name in front:
    // "ContinentUpgrade+_id", not plain "_id".
    EXPECT_TRUE(j["Ugrades"][0]["ContinentUpgrade+_id"].is_null());
    EXPECT_EQ(Saves::PackFromJson(j), bytes);
}

TEST(RecordCodecNulls, StringListKeepsNullElementsApartFromEmptyOnes) {
    const std::string bytes = Fixture("passage_nulls.dat");
    ASSERT_FALSE(bytes.empty());
    auto d = ImproveCodec::Decode(bytes);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Objects, nullptr);
    const RecordStrings& list = *d->Objects;
    ASSERT_EQ(list.size(), 5u);
    const bool nulls[] = {true, false, false, true, false};
    // Nullness is checked element by element because the comparison below cannot show it: there
    // the null elements 0 and 3 compare equal to "", just as the truly empty element 2 does.
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].IsNull(), nulls[i]) << i;
    EXPECT_EQ(list, (std::vector<std::string>{"", "a", "", "", "a"}));
    EXPECT_EQ(ImproveCodec::Encode(*d), bytes);
    const Saves::Json j = Saves::DumpToJson(bytes);
    // The JSON text does separate them: element 0 prints as null and element 2 as "".
    EXPECT_EQ(j["Objects"].dump(), R"([null,"a","",null,"a"])");
    EXPECT_EQ(Saves::PackFromJson(j), bytes);
}

TEST(RecordCodecNulls, NullAndEmptyEncodeDifferentlyAndEachSurvivesARoundTrip) {
    // Built in memory: the encoder must not fold null into "" nor "" into null.
    Continent c = savetest::SampleContinent("", 1);
    // Starts out identical to `c`; the two ids nulled next are the only differences, so unequal
    // bytes can come only from null against "".
    Continent n = savetest::SampleContinent("", 1);
    n.Id = RecordString::Null();
    n.Passages->at(0)->Transports->at(2)->Id = RecordString::Null();
    const std::string withEmpty = savetest::Encode(c);
    const std::string withNull = savetest::Encode(n);
    EXPECT_NE(withEmpty, withNull);
    auto back = Saves::RootCodec<Continent>::Decode(withNull);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Id.IsNull());
    EXPECT_TRUE(back->Passages->at(0)->Transports->at(2)->Id.IsNull());
    // The neighbour at index 1 keeps its text, which shows that the null at index 2 did not spill
    // onto other records in the list.
    EXPECT_FALSE(back->Passages->at(0)->Transports->at(1)->Id.IsNull());
    EXPECT_EQ(savetest::Encode(*back), withNull);
    auto empty = Saves::RootCodec<Continent>::Decode(withEmpty);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->Id.IsNull());
    EXPECT_EQ(savetest::Encode(*empty), withEmpty);
}

// Covers both outcomes of packing: accepted rows must come back as the same JSON, and refused rows
// must give the exact message, path included.
TEST(RecordCodecNulls, PackTakesNullOrTextForStringsAndNamesThePathOfAnythingElse) {
    const struct {
        const char* objects;
        const char* error; // nullptr: packs
    } rows[] = {
        {R"([null, "x"])", nullptr},
        {R"(null)", nullptr},
        {R"([1])", "$.Objects[0]: expected string or null, got number"},
        {R"(["x", {}])", "$.Objects[1]: expected string or null, got object"},
    };
    for (const auto& r : rows) {
        const Saves::Json j = Saves::Json::parse(
            std::string(R"({"$type": "Quavelo.PassageImproveData", "Objects": )") + r.objects +
            "}");
        if (r.error == nullptr) {
            // Packing and dumping again must reproduce the whole input, so null, a null list and
            // the "$type" entry all have to survive.
            EXPECT_EQ(Saves::DumpToJson(Saves::PackFromJson(j)), j) << r.objects;
        } else {
            try {
                (void)Saves::PackFromJson(j);
                // Reached only when no exception came. It records the failure without leaving the
                // test, so the remaining rows still run.
                ADD_FAILURE() << r.objects << " packed";
            } catch (const Saves::JsonSchemaError& e) {
                EXPECT_STREQ(e.what(), r.error);
            }
        }
    }
    Saves::Json c = Saves::DumpToJson(Fixture("Continent_nulls.dat"));
    // Puts a wrong type deep inside a full record, so the reported path has to combine member
    // names and a list index: $.Passages[0].Id.
    c["Passages"][0]["Id"] = false;
    try {
        (void)Saves::PackFromJson(c);
        ADD_FAILURE() << "a boolean id packed";
    } catch (const Saves::JsonSchemaError& e) {
        EXPECT_STREQ(e.what(), "$.Passages[0].Id: expected string or null, got boolean");
    }
}

} // namespace
