// Error reporting and node navigation of the content reader.
#include "platform/content_json.h"

#include "platform/log.h"

#include <fmt/format.h>

namespace platform {

namespace {
// Turns JSON text and parsed nodes into values or into errors that say where the fault lies.
// CheckJsonText runs a SAX scan that keeps a stack of open containers, from which it derives the
// path of a fault without building a tree. ContentReader then walks a parsed tree, each child
// reader extending its parent's path and passing on the library and resolver. Done must come after
// all fields of an object are read, since it rejects the keys not yet recorded.
std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
    if (path.empty()) return fmt::format("{}: {}", file, message);
    return fmt::format("{}: {}: {}", file, path, message);
}
} // namespace

// The base class is initialised first, so Compose reads the three strings before they are moved
// into the members.
ContentError::ContentError(std::string file, std::string path, std::string message)
    : std::runtime_error(Compose(file, path, message)),
      _file(std::move(file)),
      _path(std::move(path)),
      _message(std::move(message)) {}

std::string DescribeJson(const nlohmann::json& value) {
    if (value.is_object()) return "object";
    if (value.is_array()) return "array";
    std::string text = value.dump();
    // 57 characters plus the three dots keep the text at 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

namespace detail {

// For example, "[json.exception.out_of_range.406] number overflow parsing '1e400'" becomes "number
// overflow parsing '1e400'". Text without that prefix is kept whole, and both are escaped for the
// log.
std::string DescribeJsonException(const nlohmann::json::exception& e) {
    // nlohmann prefixes "[json.exception.<kind>.<id>] "; the rest is the useful part.
    std::string_view text = e.what();
    if (auto close = text.find("] ");
        text.starts_with("[json.exception.") && close != std::string_view::npos)
        text.remove_prefix(close + 2);
    return EscapeForLog(text);
}

} // namespace detail

namespace {

// SAX pass that tracks where it is, so a fault can be named by JSON path, and stops at the
// depth bound before anything is built.
class BoundedScan final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        _frames.back().key = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        std::string message = detail::DescribeJsonException(e);
        // Syntax errors are reduced to their position; other faults, such as a number out of
        // range, keep the library's text.
        if (dynamic_cast<const nlohmann::json::parse_error*>(&e))
            message = fmt::format("malformed JSON at byte {}", position);
        else
            message = fmt::format("{} at byte {}", message, position);
        const std::string path = Path();
        // Keys in the path come straight from the scanned text, so they are escaped too.
        error = path.empty() ? message : fmt::format("{}: {}", EscapeForLog(path), message);
        return false;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t next = 0; // index of the element being read
        std::string key;
    };
    std::vector<Frame> _frames;

    // Counts a finished element of the enclosing array. After three elements next is 3, so a fault
    // in the fourth reads as "[3]". Inside an object, or at the top level, there is nothing to
    // count.
    bool Value() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().next;
        return true;
    }
    bool Open(bool array) {
        // Checked before the push, so 64 nested containers pass and the 65th stops the scan.
        if (static_cast<int>(_frames.size()) >= MAX_JSON_DEPTH) {
            error = fmt::format("JSON nested deeper than {} levels", MAX_JSON_DEPTH);
            return false;
        }
        _frames.push_back(Frame{array, 0, {}});
        return true;
    }
    bool Close() {
        // The frame goes first, so that Value counts the closed container as one element of its
        // parent.
        _frames.pop_back();
        return Value();
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : _frames) {
            if (f.array) {
                path += fmt::format("[{}]", f.next);
            } else if (!f.key.empty()) {
                if (!path.empty()) path += '.';
                path += f.key;
            }
        }
        return path;
    }
};

} // namespace

std::string CheckJsonText(std::string_view text) {
    BoundedScan scan;
    const bool ok = nlohmann::json::sax_parse(text, &scan);
    if (ok) return {};
    // The fallback covers a scan that stopped without recording a message.
    return scan.error.empty() ? std::string("malformed JSON") : scan.error;
}

// Only the address of the JSON node is kept, so the tree must outlive the reader. The set of seen
// keys is shared by copies of this reader, while a child gets a new one.
ContentReader::ContentReader(const nlohmann::json& json, std::string file, std::string path,
                             AssetLibrary* library)
    : _json(&json),
      _file(std::move(file)),
      _path(std::move(path)),
      _library(library),
      _seen(std::make_shared<std::set<std::string>>()) {}

void ContentReader::Fail(std::string_view message) const {
    throw ContentError(_file, _path, std::string(message));
}

void ContentReader::Expected(std::string_view what) const {
    Fail(fmt::format("expected {}, got {}", what, DescribeJson(*_json)));
}

void ContentReader::ExpectObject() const {
    if (!_json->is_object()) Expected("object");
}

void ContentReader::ExpectArray() const {
    if (!_json->is_array()) Expected("array");
}

bool ContentReader::Has(std::string_view key) const {
    return _json->is_object() && _json->contains(key);
}

bool ContentReader::HasValue(std::string_view key) const {
    // Has must come first: indexing a const object with an absent key is undefined in nlohmann's
    // library.
    return Has(key) && !(*_json)[std::string(key)].is_null();
}

// Does not record the key as seen; a caller that uses Child directly must also call Consume, or
// Done will reject the key.
ContentReader ContentReader::Child(std::string_view key) const {
    ExpectObject();
    auto it = _json->find(key);
    if (it == _json->end()) Fail(fmt::format("missing required field \"{}\"", key));
    std::string path = _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
    ContentReader child(*it, _file, std::move(path), _library);
    child._resolver = _resolver;
    return child;
}

// The index is not checked against the size, so it must be below Size().
ContentReader ContentReader::Element(std::size_t index) const {
    ExpectArray();
    ContentReader child((*_json)[index], _file, fmt::format("{}[{}]", _path, index), _library);
    child._resolver = _resolver;
    return child;
}

void ContentReader::Done() const {
    ExpectObject();
    for (auto it = _json->begin(); it != _json->end(); ++it) {
        // Failing through the child puts the unknown key itself at the end of the reported path.
        if (_seen->count(it.key()) == 0) Child(it.key()).Fail("unknown key");
    }
}

} // namespace platform
