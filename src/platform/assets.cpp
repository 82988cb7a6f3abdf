// Resource path checks, the JSON cache and the process-wide content folder.
#include "platform/assets.h"

#include "platform/file_io.h"
#include "platform/log.h"

#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

// Checks the path segment by segment so that it stays below the content root.
// "animators/helicopter" passes; "/a", "a/" and "a//b" fail on an empty segment, and "../a" fails
// on its dots, though a dot inside a name is allowed.
bool IsValidResourcePath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string_view segment = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '.' || c == '-';
            if (!ok) return false;
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

AssetLibrary::AssetLibrary(std::string root) : _root(std::move(root)) {}

// Logs and always throws, so callers such as LoadJson can carry on after it as if the check had
// passed.
void AssetLibrary::Fault(std::string_view resourcePath, const std::string& path,
                         const std::string& message) const {
    // DisplayFile throws on an invalid path, so such a path is reported through the root folder
    // instead.
    std::string file = IsValidResourcePath(resourcePath)
                           ? DisplayFile(resourcePath)
                           : fmt::format("{} (resource \"{}\")", _root, resourcePath);
    ContentError error(file, path, message);
    Log::Error("Assets", error.what());
    throw error;
}

// Gives a path relative to the working directory when the file lies below it. For
// /w/content/a.json, working in /w shows content/a.json, while working in /w/bin would need "..",
// so the full path is shown.
std::string AssetLibrary::DisplayFile(std::string_view resourcePath) const {
    if (!IsValidResourcePath(resourcePath))
        throw ContentError(_root, {}, fmt::format("invalid resource path \"{}\"", resourcePath));
    fs::path file = fs::path(_root) / (std::string(resourcePath) + ".json");
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (!ec) {
        fs::path rel = fs::absolute(file, ec).lexically_normal().lexically_relative(cwd);
        if (!ec && !rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.generic_string();
}

bool AssetLibrary::Exists(std::string_view resourcePath) const {
    if (!IsValidResourcePath(resourcePath)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(_root) / (std::string(resourcePath) + ".json"), ec);
}

// Parses each document once and answers later calls from the cache. A failure throws before
// anything is stored, so the next call tries the file again.
const nlohmann::json& AssetLibrary::LoadJson(std::string_view resourcePath) {
    if (auto it = _json.find(resourcePath); it != _json.end()) return it->second;
    if (!IsValidResourcePath(resourcePath)) Fault(resourcePath, {}, "invalid resource path");
    fs::path file = fs::path(_root) / (std::string(resourcePath) + ".json");
    if (!FileExists(file.string())) Fault(resourcePath, {}, "missing asset");
    std::string text;
    // A content folder may be installed as links; FIFOs, devices and the like are refused.
    if (Result r = ReadWholeFile(file.string(), text, LinkPolicy::Follow); !r)
        Fault(resourcePath, {}, fmt::format("cannot read: {}", r.error()));
    nlohmann::json json;
    if (std::string error = ParseJsonBounded(text, json); !error.empty())
        Fault(resourcePath, {}, error);
    // Reached only after a successful parse, so cached answers and failures add no entry.
    _loadOrder.emplace_back(resourcePath);
    return _json.emplace(std::string(resourcePath), std::move(json)).first->second;
}

bool AssetLibrary::IsLoading(std::string_view resourcePath) const {
    for (const auto& p : _loading)
        if (p == resourcePath) return true;
    return false;
}

std::string AssetLibrary::LoadingChain() const {
    std::string chain;
    for (const auto& p : _loading) chain += (chain.empty() ? "" : " -> ") + p;
    return chain;
}

// On a cycle this throws before adding the path, and since the destructor does not run for an
// unfinished guard, the list stays balanced. If a loads b and b loads a, the message shows "a -> b
// -> a".
AssetLibrary::LoadingGuard::LoadingGuard(AssetLibrary& l, const std::string& path) : library(l) {
    for (const auto& p : library._loading) {
        if (p == path) {
            std::string chain;
            for (const auto& q : library._loading) chain += q + " -> ";
            library.Fault(path, {}, fmt::format("reference cycle: {}{}", chain, path));
        }
    }
    library._loading.push_back(path);
}

AssetLibrary::LoadingGuard::~LoadingGuard() {
    // Guards must end in the reverse order of their creation, because the last entry is taken to
    // be this guard's own.
    library._loading.pop_back();
}

// References returned by LoadJson end here.
void AssetLibrary::Clear() {
    _json.clear();
    _objects.clear();
    _paths.clear();
    _loadOrder.clear();
}

namespace Assets {

namespace {
// Prefers the source folder when one was compiled in and exists. Otherwise the folder is found
// from the executable: /usr/bin/game gives /usr/share/quavelo/content.
std::string DefaultRoot() {
#ifdef QUAVELO_SOURCE_CONTENT_DIR
    std::error_code ec;
    if (fs::is_directory(QUAVELO_SOURCE_CONTENT_DIR, ec)) return QUAVELO_SOURCE_CONTENT_DIR;
#endif
    std::error_code exeError;
    fs::path exe = fs::read_symlink("/proc/self/exe", exeError);
    if (exeError) return "content";
    return (exe.parent_path() / ".." / "share" / "quavelo" / "content").lexically_normal().string();
}

unsigned generation = 0;

// A static inside the function is built on first use, so it does not depend on the order in which
// other globals are initialised.
std::unique_ptr<AssetLibrary>& Current() {
    static std::unique_ptr<AssetLibrary> library;
    return library;
}
} // namespace

// Destroys the previous library with its cache, so references into it must not be kept. The raised
// generation number shows that this has happened.
void SetContentRoot(std::string dir) {
    Current() = std::make_unique<AssetLibrary>(std::move(dir));
    ++generation;
}

unsigned Generation() {
    return generation;
}

const std::string& ContentRoot() {
    return Library().Root();
}

// The default root is worked out on first use, and only if SetContentRoot has not run before. This
// does not raise the generation.
AssetLibrary& Library() {
    auto& library = Current();
    if (!library) library = std::make_unique<AssetLibrary>(DefaultRoot());
    return *library;
}

} // namespace Assets

} // namespace platform
