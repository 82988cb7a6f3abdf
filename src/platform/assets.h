// Authored assets addressed by resource path ("Balance/BalanceSettings" is
// <content>/Balance/BalanceSettings.json), each read once per type and cached. A library is one
// content folder; `Assets` holds the process-wide one used by the game.
#pragma once

#include "platform/content_json.h"
#include "platform/log.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// Relative `[A-Za-z0-9_.-]` segments joined by '/', no empty, "." or ".." segment.
bool IsValidResourcePath(std::string_view path);

class AssetLibrary {
public:
    explicit AssetLibrary(std::string root);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::string& Root() const { return _root; }
    // The file of a resource path as shown in messages (relative to the working folder when
    // inside it). Refuses an invalid path with a ContentError.
    std::string DisplayFile(std::string_view resourcePath) const;
    bool Exists(std::string_view resourcePath) const;

    // The parsed JSON of an asset, cached. Missing file, bad path or malformed JSON: logged and
    // thrown as ContentError.
    const nlohmann::json& LoadJson(std::string_view resourcePath);

    // The asset read as T by its ReadContent, cached per (path, T). A reference cycle through
    // assets still being read is a ContentError.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view resourcePath);

    // The resource path an object loaded by this library came from ("" for others).
    std::string PathOf(const void* object) const {
        auto it = _paths.find(object);
        return it == _paths.end() ? std::string() : it->second;
    }

    // True while the asset at `resourcePath` is being read (a reference to it now is a cycle).
    bool IsLoading(std::string_view resourcePath) const;
    // The assets being read, outermost first: "A -> B -> C".
    std::string LoadingChain() const;

    // Every resource path read so far, in first-load order.
    const std::vector<std::string>& LoadedPaths() const { return _loadOrder; }
    void Clear();

private:
    struct LoadingGuard {
        AssetLibrary& library;
        LoadingGuard(AssetLibrary& l, const std::string& path);
        ~LoadingGuard();
    };

    [[noreturn]] void Fault(std::string_view resourcePath, const std::string& path,
                            const std::string& message) const;

    std::string _root;
    std::map<std::string, nlohmann::json, std::less<>> _json;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> _objects;
    std::map<const void*, std::string> _paths;
    std::vector<std::string> _loading;
    std::vector<std::string> _loadOrder;
};

namespace Assets {

// The folder the game reads content from. Default: the source tree's content folder when it
// exists, else <exe>/../share/quavelo/content.
void SetContentRoot(std::string dir);
const std::string& ContentRoot();
AssetLibrary& Library();
// Raised by one on every SetContentRoot, so holders of cached assets know to reload.
unsigned Generation();

template <class T>
std::shared_ptr<const T> Load(std::string_view resourcePath) {
    return Library().Load<T>(resourcePath);
}

} // namespace Assets

template <class T>
std::shared_ptr<const T> AssetLibrary::Load(std::string_view resourcePath) {
    std::string path(resourcePath);
    auto key = std::make_pair(path, std::type_index(typeid(T)));
    if (auto it = _objects.find(key); it != _objects.end())
        return std::static_pointer_cast<const T>(it->second);
    const nlohmann::json& json = LoadJson(path);
    LoadingGuard guard(*this, path);
    auto object = std::make_shared<T>();
    try {
        ContentReader reader(json, DisplayFile(path), {}, this);
        ReadContent(reader, *object);
    } catch (const ContentError& e) {
        Log::Error("Assets", e.what());
        throw;
    }
    _objects[key] = object;
    _paths[object.get()] = path;
    return object;
}

// A reference to another asset: its resource path, or {"$asset": path}.
template <class T>
struct ContentValue<std::shared_ptr<const T>> {
    static void Read(const ContentReader& r, std::shared_ptr<const T>& out) {
        std::string path;
        if (r.Json().is_object() && r.Has("$asset")) {
            r.Consume("$asset");
            r.Done();
            ContentValue<std::string>::Read(r.Child("$asset"), path);
        } else if (r.Json().is_string()) {
            path = r.Json().get<std::string>();
        } else if (r.Json().is_object()) {
            // An asset written in place.
            if constexpr (!std::is_abstract_v<T>) {
                auto inlined = std::make_shared<T>();
                ReadContent(r, *inlined);
                out = std::move(inlined);
                return;
            }
            r.Expected("resource path");
        } else {
            r.Expected("resource path");
        }
        if (!r.Library()) r.Fail("asset reference outside an asset library");
        if (!IsValidResourcePath(path)) r.Expected("valid resource path");
        if (!r.Library()->Exists(path)) r.Fail(fmt::format("dangling resource path \"{}\"", path));
        if (r.Library()->IsLoading(path))
            r.Fail(fmt::format("reference cycle: {} -> {}", r.Library()->LoadingChain(), path));
        out = r.Library()->template Load<T>(path);
    }
};

} // namespace platform
