// The check a save folder imported into the browser build passes before anything is written:
// each .dat file must decode as a save record with the same decoder `save dump` uses, and
// prefs.json must be a bounded JSON object. The page calls it once per file of the archive.
#include "app/SaveSchema.h"
#include "core/saves/NrbfReader.h"
#include "platform/content_json.h"
#include "platform/log.h"

#include <string>
#include <string_view>

namespace {

std::string CheckImportedFile(std::string_view name, std::string_view bytes) {
    if (name == "prefs.json") {
        Saves::Json json;
        if (std::string error = platform::ParseJsonBounded(std::string(bytes), json);
            !error.empty())
            return error;
        if (!json.is_object()) return "not a JSON object";
        return {};
    }
    if (bytes.size() > Nrbf::NrbfReader::MAX_STREAM_BYTES) return "larger than a save file can be";
    try {
        (void)Saves::DumpToJson(bytes);
    } catch (const NrbfError& err) {
        return platform::EscapeForLog(err.what());
    } catch (const nlohmann::json::exception& err) {
        return platform::detail::DescribeJsonException(err);
    }
    return {};
}

} // namespace

// "" when the file may be imported, else why not. The text stays valid until the next call.
extern "C" __attribute__((used, visibility("default"))) const char*
quavelo_check_save_file(const char* name, const unsigned char* bytes, int size) {
    static std::string result;
    if (name == nullptr || size < 0 || (bytes == nullptr && size > 0)) {
        result = "no file";
    } else {
        result = CheckImportedFile(
            name, {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)});
    }
    if (!result.empty())
        platform::Log::Errorf("import", "{}: refused: {}", platform::EscapeForLog(name ? name : ""),
                              result);
    return result.c_str();
}
