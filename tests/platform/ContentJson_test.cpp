// Field defaults, absent versus empty lists, enum dictionaries and the "$type" registry of the
// content reader.
#include "platform/content_json.h"

#include <gtest/gtest.h>

using nlohmann::json;
using platform::ContentError;
using platform::ContentReader;

namespace {

enum class Color { Red, Blue };

// Square objects are owned and destroyed through std::unique_ptr<Shape>, so the base needs its
// virtual destructor.
struct Shape {
    virtual ~Shape() = default;
    virtual double Area() const = 0;
};
struct Square : Shape {
    double side = 1;
    double Area() const override { return side * side; }
};
// Done comes last, once each known key has been asked for. A misspelt key such as "sid" is then
// reported as unknown instead of quietly leaving side at 1.
void ReadContent(const ContentReader& r, Square& out) {
    r.Optional("side", out.side);
    r.Done();
}

struct Holder {
    int required = 0;
    float withDefault = 2.5f;
    // The optional keeps two states apart that a bare vector would merge: no list given, and a
    // list given with nothing in it.
    std::optional<std::vector<int>> conditions;
    std::map<Color, double> byColor;
    std::vector<std::unique_ptr<Shape>> shapes;
};
// Only Field makes a key mandatory. The Optional members keep the initial values of Holder when
// their key is absent, which is how withDefault stays 2.5.
void ReadContent(const ContentReader& r, Holder& out) {
    r.Field("required", out.required);
    r.Optional("withDefault", out.withDefault);
    r.Optional("conditions", out.conditions);
    r.Optional("byColor", out.byColor);
    r.Optional("shapes", out.shapes);
    r.Done();
}

Holder Read(const char* text) {
    json j = json::parse(text);
    Holder h;
    ReadContent(ContentReader(j, "f.json"), h);
    return h;
}

// Only ContentError is turned into text. Malformed JSON throws the parser's own exception type
// from Read and would escape, so each case must be well-formed JSON.
std::string ErrorOf(const char* text) {
    try {
        Read(text);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// An explicit specialisation has to sit in a namespace that encloses the template's own, so the
// unnamed namespace is closed before it and reopened after.
template <>
struct platform::EnumNames<Color> {
    static const std::vector<std::pair<Color, std::string_view>>& All() {
        static const std::vector<std::pair<Color, std::string_view>> names{{Color::Red, "Red"},
                                                                           {Color::Blue, "Blue"}};
        return names;
    }
};

namespace {
// The lambda runs once during static initialisation, so "Square" is registered before a test looks
// it up. The bool exists only to carry that side effect.
const bool SHAPES_REGISTERED = [] {
    platform::TypeRegistry<Shape>::Instance().Register<Square>("Square");
    return true;
}();
} // namespace

TEST(ContentReader, DefaultsAbsentAndEmptyLists) {
    Holder absent = Read(R"({"required": 1})");
    EXPECT_EQ(absent.withDefault, 2.5f);
    EXPECT_FALSE(absent.conditions.has_value());
    // An explicit null counts as absent, not as an empty list.
    Holder nulled = Read(R"({"required": 1, "conditions": null})");
    EXPECT_FALSE(nulled.conditions.has_value());
    Holder empty = Read(R"({"required": 1, "conditions": []})");
    ASSERT_TRUE(empty.conditions.has_value());
    EXPECT_TRUE(empty.conditions->empty());
}

TEST(ContentReader, EnumDictionariesAndTypedLists) {
    Holder h = Read(
        R"({"required": 1, "byColor": {"Blue": 4}, "shapes": [{"$type": "Square", "side": 3}]})");
    EXPECT_EQ(h.byColor.at(Color::Blue), 4);
    ASSERT_EQ(h.shapes.size(), 1u);
    // Area is 9 only if "side": 3 reached the Square's own reader; the default side would give 1.
    EXPECT_EQ(h.shapes[0]->Area(), 9);
}

// Paths join keys with dots and count list elements from zero, so a fault in the second shape
// reads shapes[1]. Numbers are not truncated: 1.5 for an integer field is an error.
TEST(ContentReader, ErrorsNameThePath) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({})", "f.json: missing required field \"required\""},
        {R"({"required": 1.5})", "f.json: required: expected integer, got 1.5"},
        {R"({"required": 1, "extra": 0})", "f.json: extra: unknown key"},
        {R"({"required": 1, "byColor": {"Green": 1}})", "f.json: byColor.Green: unknown key"},
        {R"({"required": 1, "shapes": [{"$type": "Square"}, {"$type": "Circle"}]})",
         "f.json: shapes[1].$type: expected registered type, got \"Circle\""},
        {R"({"required": 1, "shapes": [{"side": 1}]})", "f.json: shapes[0]: missing \"$type\""},
        {R"({"required": 1, "shapes": [{"$type": "Square", "sid": 1}]})",
         "f.json: shapes[0].sid: unknown key"},
        {R"({"required": 1, "conditions": [1, "a"]})",
         "f.json: conditions[1]: expected integer, got \"a\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}
