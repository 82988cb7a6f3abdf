// A record string is null only until it gets text: whatever writes to it afterwards, through
// its own assignments or std::string's mutators, makes it a plain string again.
#include "core/RecordString.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(RecordString, OnlyAnUntouchedNullStaysNull) {
    const struct {
        const char* what;
        void (*touch)(RecordString&);
        bool isNull;
        const char* text;
    } rows[] = {
        {"untouched", [](RecordString&) {}, true, ""},
        {"copied", [](RecordString& s) { s = RecordString(s); }, true, ""},
        {"assigned \"\"", [](RecordString& s) { s = ""; }, false, ""},
        {"assigned a std::string", [](RecordString& s) { s = std::string("id"); }, false, "id"},
        {"assigned a view", [](RecordString& s) { s = std::string_view("v"); }, false, "v"},
        {"appended to", [](RecordString& s) { s += "x"; }, false, "x"},
    };
    for (const auto& r : rows) {
        RecordString s = RecordString::Null();
        r.touch(s);
        EXPECT_EQ(s.IsNull(), r.isNull) << r.what;
        EXPECT_EQ(s, r.text) << r.what;
    }
    EXPECT_FALSE(RecordString().IsNull()) << "a new string is empty, not null";
    EXPECT_FALSE(RecordString("").IsNull());
}

} // namespace
