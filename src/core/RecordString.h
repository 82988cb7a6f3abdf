// The string type of saved record members. A .NET string member may be null, which is not the
// same as empty, so the flag travels with the text: a null loaded from a save is written back as
// null. Everywhere else it behaves as the std::string it is.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class RecordString : public std::string {
public:
    RecordString() = default;
    RecordString(std::string s) : std::string(std::move(s)) {}
    RecordString(const char* s) : std::string(s) {}
    RecordString(std::string_view s) : std::string(s) {}

    static RecordString Null() {
        RecordString s;
        s._isNull = true;
        return s;
    }

    // Assigning any text, even "", makes the string non-null. One template so every source a
    // std::string takes (literals, views, JSON values) stays unambiguous.
    template <class S>
    requires(!std::is_same_v<std::remove_cvref_t<S>, RecordString> &&
             std::is_assignable_v<std::string&, S&&>) RecordString&
    operator=(S&& s) {
        std::string::operator=(std::forward<S>(s));
        _isNull = false;
        return *this;
    }

    // Null only while still empty: text added through std::string's own mutators wins, though
    // emptying it through them again shows the null again (assign "" to make it empty for good).
    bool IsNull() const { return _isNull && empty(); }

private:
    bool _isNull = false;
};

// A .NET List<string>: elements may be null. Reads as a vector of plain strings too.
class RecordStrings : public std::vector<RecordString> {
public:
    using std::vector<RecordString>::vector;

    operator std::vector<std::string>() const { return {begin(), end()}; }

    // By text, as std::string compares: a null element equals "".
    friend bool operator==(const RecordStrings& a, const RecordStrings& b) {
        return static_cast<const std::vector<RecordString>&>(a) ==
               static_cast<const std::vector<RecordString>&>(b);
    }
    friend bool operator==(const RecordStrings& a, const std::vector<std::string>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (static_cast<const std::string&>(a[i]) != b[i]) return false;
        return true;
    }
};
