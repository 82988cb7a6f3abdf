// Indented JSON text with shortest round-trip doubles.
#include "core/saves/JsonText.h"

#include <charconv>

namespace Saves {

namespace {

// Appends a value to the shared output, calling itself for children one level deeper. A value does
// not indent its own first line, because the caller has already placed it after a key or an
// indent; it indents just its children and its closing bracket.
void Print(const nlohmann::ordered_json& j, std::string& out, int depth) {
    auto indent = [&](int d) { out.append(static_cast<std::size_t>(2 * d), ' '); };
    switch (j.type()) {
    case nlohmann::json::value_t::object: {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            indent(depth + 1);
            // Dumping the key as a JSON value adds the quotes and escapes.
            out += nlohmann::ordered_json(it.key()).dump();
            out += ": ";
            Print(it.value(), out, depth + 1);
        }
        out += "\n";
        indent(depth);
        out += "}";
        return;
    }
    case nlohmann::json::value_t::array: {
        if (j.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (i) out += ",\n";
            indent(depth + 1);
            Print(j[i], out, depth + 1);
        }
        out += "\n";
        indent(depth);
        out += "]";
        return;
    }
    case nlohmann::json::value_t::number_float: {
        char buf[40];
        // The buffer fits the longest shortest-form double, 24 characters, so the error code is
        // not consulted. A whole number such as 2.0 prints as 2.
        auto r = std::to_chars(buf, buf + sizeof buf, j.get<double>());
        out.append(buf, r.ptr);
        return;
    }
    default:
        out += j.dump();
        return;
    }
}

} // namespace

std::string JsonToText(const nlohmann::ordered_json& json) {
    std::string out;
    Print(json, out, 0);
    out += "\n";
    return out;
}

} // namespace Saves
