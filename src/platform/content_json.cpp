// Error reporting and node navigation of the content reader.
#include "platform/content_json.h"

#include "platform/log.h"

#include <fmt/format.h>

namespace platform {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
    if (path.empty()) return fmt::format("{}: {}", file, message);
    return fmt::format("{}: {}: {}", file, path, message);
}
} // namespace

ContentError::ContentError(std::string file, std::string path, std::string message)
    : std::runtime_error(Compose(file, path, message)),
      _file(std::move(file)),
      _path(std::move(path)),
      _message(std::move(message)) {}

std::string DescribeJson(const nlohmann::json& value) {
    if (value.is_object()) return "object";
    if (value.is_array()) return "array";
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

namespace detail {

std::string DescribeJsonException(const nlohmann::json::exception& e) {
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return fmt::format("malformed JSON at byte {}", parse->byte);
    // nlohmann prefixes "[json.exception.<kind>.<id>] "; the rest is the useful part.
    std::string_view text = e.what();
    if (auto close = text.find("] ");
        text.starts_with("[json.exception.") && close != std::string_view::npos)
        text.remove_prefix(close + 2);
    return EscapeForLog(text);
}

std::string JsonTooDeepMessage() {
    return fmt::format("JSON nested deeper than {} levels", MAX_JSON_DEPTH);
}

} // namespace detail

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
    return Has(key) && !(*_json)[std::string(key)].is_null();
}

ContentReader ContentReader::Child(std::string_view key) const {
    ExpectObject();
    auto it = _json->find(key);
    if (it == _json->end()) Fail(fmt::format("missing required field \"{}\"", key));
    std::string path = _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
    ContentReader child(*it, _file, std::move(path), _library);
    child._resolver = _resolver;
    return child;
}

ContentReader ContentReader::Element(std::size_t index) const {
    ExpectArray();
    ContentReader child((*_json)[index], _file, fmt::format("{}[{}]", _path, index), _library);
    child._resolver = _resolver;
    return child;
}

void ContentReader::Done() const {
    ExpectObject();
    for (auto it = _json->begin(); it != _json->end(); ++it) {
        if (_seen->count(it.key()) == 0) Child(it.key()).Fail("unknown key");
    }
}

} // namespace platform
