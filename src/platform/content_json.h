// Reading authored JSON content into settings objects: fields with class defaults, unknown-key
// detection, "$type"-tagged polymorphic lists through a generic type registry, enum-keyed
// dictionaries and asset references. Every fault names the file and the JSON path.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// A content fault: malformed, missing or inconsistent authored data. `what()` reads
// "<file>: <path>: <message>".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string message);
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    const std::string& Message() const { return _message; }

private:
    std::string _file;
    std::string _path;
    std::string _message;
};

class AssetLibrary;

// Resolves references to objects by name path inside the owning scene. Scenes install one;
// without it such references are refused.
class ObjectReferenceResolver {
public:
    virtual ~ObjectReferenceResolver() = default;
    virtual const void* Resolve(std::string_view namePath) const = 0;
};

// A short text of a JSON value for error messages ("-3", "\"abc\"", "object").
std::string DescribeJson(const nlohmann::json& value);

// Our formats nest a handful of levels (a passage file about eight); 64 leaves ample room while
// keeping every recursive walk over parsed data (dump, copy, destruction) far from the stack's end.
constexpr int MAX_JSON_DEPTH = 64;

namespace detail {
std::string DescribeJsonException(const nlohmann::json::exception& e);
} // namespace detail

// Scans JSON text without building anything: "" when it is well formed and nests at most
// MAX_JSON_DEPTH deep, else one line naming the JSON path and byte offset of the first fault
// ("levels[3].price: number overflow parsing '1e400' at byte 212"), free of control bytes.
std::string CheckJsonText(std::string_view text);

// The one way to parse JSON that comes from outside (prefs, content, scripts, save tools): the
// text is checked by CheckJsonText before a tree is built, so nothing deeper than the bound
// ever reaches a recursive walk (dump, copy, destruction), and every parser fault (syntax, a
// number out of range such as 1e400) becomes a message instead of an exception. Returns "" and
// fills `out` on success; on failure `out` is left untouched.
template <class BasicJson>
std::string ParseJsonBounded(std::string_view text, BasicJson& out) {
    if (std::string error = CheckJsonText(text); !error.empty()) return error;
    try {
        out = BasicJson::parse(text);
        return {};
    } catch (const nlohmann::json::exception& e) {
        return detail::DescribeJsonException(e);
    }
}

class ContentReader {
public:
    ContentReader(const nlohmann::json& json, std::string file, std::string path = {},
                  AssetLibrary* library = nullptr);

    const nlohmann::json& Json() const { return *_json; }
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    AssetLibrary* Library() const { return _library; }
    const ObjectReferenceResolver* Resolver() const { return _resolver; }
    void SetResolver(const ObjectReferenceResolver* resolver) { _resolver = resolver; }

    [[noreturn]] void Fail(std::string_view message) const;
    // "expected <what>, got <value>" at this node.
    [[noreturn]] void Expected(std::string_view what) const;
    void ExpectObject() const;
    void ExpectArray() const;

    bool Has(std::string_view key) const;
    // Present and not null.
    bool HasValue(std::string_view key) const;
    ContentReader Child(std::string_view key) const;
    ContentReader Element(std::size_t index) const;
    std::size_t Size() const { return _json->size(); }

    // A required field.
    template <class T>
    void Field(std::string_view key, T& out) const;
    // A field with a class default: absent (or null) keeps `out`.
    template <class T>
    void Optional(std::string_view key, T& out) const;
    // Marks a key as read without reading it (consumed elsewhere, e.g. "$type").
    void Consume(std::string_view key) const { _seen->insert(std::string(key)); }
    // Rejects any key of this object that no Field/Optional/Consume touched.
    void Done() const;

private:
    const nlohmann::json* _json;
    std::string _file;
    std::string _path;
    AssetLibrary* _library;
    const ObjectReferenceResolver* _resolver = nullptr;
    std::shared_ptr<std::set<std::string>> _seen;
};

// Reading one value. Specialised for primitives and containers; any other type is read by an
// ADL-found `void ReadContent(const ContentReader&, T&)`.
template <class T, class = void>
struct ContentValue {
    static void Read(const ContentReader& r, T& out) { ReadContent(r, out); }
};

template <>
struct ContentValue<bool> {
    static void Read(const ContentReader& r, bool& out) {
        if (!r.Json().is_boolean()) r.Expected("boolean");
        out = r.Json().get<bool>();
    }
};

template <class T>
struct ContentValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const ContentReader& r, T& out) {
        const auto& j = r.Json();
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            if (j.is_number_unsigned() && j.get<unsigned long long>() > (1ull << 62))
                r.Expected("integer in range");
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                v > static_cast<long long>(std::numeric_limits<T>::max()))
                r.Expected("integer in range");
            out = static_cast<T>(v);
            return;
        }
        r.Expected("integer");
    }
};

template <class T>
struct ContentValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const ContentReader& r, T& out) {
        if (!r.Json().is_number()) r.Expected("number");
        double v = r.Json().get<double>();
        if (!std::isfinite(static_cast<T>(v))) r.Expected("finite number");
        out = static_cast<T>(v);
    }
};

template <>
struct ContentValue<std::string> {
    static void Read(const ContentReader& r, std::string& out) {
        if (!r.Json().is_string()) r.Expected("string");
        out = r.Json().get<std::string>();
    }
};

template <class T>
struct ContentValue<std::vector<T>> {
    static void Read(const ContentReader& r, std::vector<T>& out) {
        r.ExpectArray();
        std::vector<T> result;
        result.reserve(r.Size());
        for (std::size_t i = 0; i < r.Size(); ++i) {
            T item{};
            ContentValue<T>::Read(r.Element(i), item);
            result.push_back(std::move(item));
        }
        out = std::move(result);
    }
};

// null reads as "none"; anything else as a value.
template <class T>
struct ContentValue<std::optional<T>> {
    static void Read(const ContentReader& r, std::optional<T>& out) {
        if (r.Json().is_null()) {
            out.reset();
            return;
        }
        T value{};
        ContentValue<T>::Read(r, value);
        out = std::move(value);
    }
};

template <class T>
struct ContentValue<std::map<std::string, T>> {
    static void Read(const ContentReader& r, std::map<std::string, T>& out) {
        r.ExpectObject();
        std::map<std::string, T> result;
        for (auto it = r.Json().begin(); it != r.Json().end(); ++it) {
            T value{};
            ContentValue<T>::Read(r.Child(it.key()), value);
            result.emplace(it.key(), std::move(value));
        }
        out = std::move(result);
    }
};

// Enums are written by enumerator name. A type opts in by specialising EnumNames.
template <class E>
struct EnumNames; // static const std::vector<std::pair<E, std::string_view>>& All();

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [value, text] : EnumNames<E>::All())
        if (text == name) return value;
    return std::nullopt;
}

template <class E>
std::string_view EnumName(E value) {
    for (const auto& [v, text] : EnumNames<E>::All())
        if (v == value) return text;
    return {};
}

template <class E>
struct ContentValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const ContentReader& r, E& out) {
        if (!r.Json().is_string()) r.Expected("enumerator name");
        auto value = EnumFromName<E>(r.Json().get<std::string>());
        if (!value) r.Expected("known enumerator name");
        out = *value;
    }
};

template <class E, class T>
requires std::is_enum_v<E>
struct ContentValue<std::map<E, T>> {
    static void Read(const ContentReader& r, std::map<E, T>& out) {
        r.ExpectObject();
        std::map<E, T> result;
        for (auto it = r.Json().begin(); it != r.Json().end(); ++it) {
            auto key = EnumFromName<E>(it.key());
            if (!key) r.Child(it.key()).Fail("unknown key");
            T value{};
            ContentValue<T>::Read(r.Child(it.key()), value);
            result.emplace(*key, std::move(value));
        }
        out = std::move(result);
    }
};

// Polymorphic objects: `{"$type": "Name", ...fields}` creates the registered class and reads it.
template <class Base>
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;
    using Reader = std::function<void(const ContentReader&, Base&)>;

    static TypeRegistry& Instance() {
        static TypeRegistry registry;
        return registry;
    }

    void Register(std::string name, Factory factory, Reader reader) {
        _entries[std::move(name)] = Entry{std::move(factory), std::move(reader)};
    }

    // Registers a class read by its ADL `ReadContent(const ContentReader&, Derived&)`.
    template <class Derived>
    void Register(std::string name) {
        Register(
            std::move(name), [] { return std::make_unique<Derived>(); },
            [](const ContentReader& r, Base& b) { ReadContent(r, static_cast<Derived&>(b)); });
    }

    bool Contains(std::string_view name) const { return _entries.count(std::string(name)) > 0; }

    std::unique_ptr<Base> Create(const ContentReader& r) const {
        r.ExpectObject();
        if (!r.Has("$type")) r.Fail("missing \"$type\"");
        auto typeNode = r.Child("$type");
        if (!typeNode.Json().is_string()) typeNode.Expected("type name");
        r.Consume("$type");
        auto it = _entries.find(typeNode.Json().get<std::string>());
        if (it == _entries.end()) typeNode.Expected("registered type");
        auto object = it->second.factory();
        it->second.reader(r, *object);
        return object;
    }

private:
    struct Entry {
        Factory factory;
        Reader reader;
    };
    std::map<std::string, Entry, std::less<>> _entries;
};

template <class Base>
struct ContentValue<std::unique_ptr<Base>> {
    static void Read(const ContentReader& r, std::unique_ptr<Base>& out) {
        out = TypeRegistry<Base>::Instance().Create(r);
    }
};

template <class T>
void ContentReader::Field(std::string_view key, T& out) const {
    _seen->insert(std::string(key));
    if (!Has(key)) Fail(std::string("missing required field \"") + std::string(key) + "\"");
    ContentValue<T>::Read(Child(key), out);
}

template <class T>
void ContentReader::Optional(std::string_view key, T& out) const {
    _seen->insert(std::string(key));
    if (!HasValue(key)) return;
    ContentValue<T>::Read(Child(key), out);
}

} // namespace platform
