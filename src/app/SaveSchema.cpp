// The save records the tools know, and the dispatch of dump and pack by the root's stream type
// name.
#include "app/SaveSchema.h"

namespace Saves {

namespace {
// On a name mismatch `out` stays untouched and false lets the caller try the next record type.
// Errors thrown by the codec pass through.
template <class T>
bool TryDump(const NrbfGraph& g, Json& out) {
    const auto& cls = g.classes[g.Root().classIndex];
    if (cls.name != RecordTraits<T>::TYPE_NAME) return false;
    out = RootCodec<T>::ToJson(*RootCodec<T>::Bind(g));
    return true;
}
template <class T>
bool TryPack(const Json& j, std::string& out) {
    if (j["$type"] != RecordTraits<T>::TYPE_NAME) return false;
    out = RootCodec<T>::Encode(*RootCodec<T>::FromJson(j));
    return true;
}
} // namespace

// The chain stops at the first match: for a World root, Continent returns false, World fills
// `out`, and the remaining types are not tried.
Json DumpToJson(std::string_view bytes) {
    NrbfGraph g = Nrbf::NrbfReader::Decode(bytes, SchemaAllowList());
    Json out;
    if (TryDump<Continent>(g, out) || TryDump<Quavelo::World>(g, out) ||
        TryDump<DoubloonsGenerator::State>(g, out) || TryDump<Quavelo::PassageImproveData>(g, out))
        return out;
    throw NrbfError(g.Root().offset, fmt::format("root type {} is not a save record",
                                                 g.classes[g.Root().classIndex].name));
}

std::string PackFromJson(const Json& j) {
    // This check has to come first: TryPack indexes a const object by "$type", which
    // nlohmann::json does not allow for a missing key, and the error message below reads it as a
    // string.
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
        JsonFail("$", "expected a record with $type");
    std::string out;
    if (TryPack<Continent>(j, out) || TryPack<Quavelo::World>(j, out) ||
        TryPack<DoubloonsGenerator::State>(j, out) || TryPack<Quavelo::PassageImproveData>(j, out))
        return out;
    JsonFail("$.$type", fmt::format("{} is not a save record", j["$type"].get<std::string>()));
}

} // namespace Saves
