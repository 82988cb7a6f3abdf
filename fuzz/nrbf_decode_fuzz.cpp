// Fuzz target: arbitrary bytes through the decoder and the binder of every root type. Any
// outcome but a clean result or an NrbfError is a bug, and so is a stream the one-pass binder
// takes that the graph path refuses or reads differently.
#include "app/SaveSchema.h"
#include "platform/log.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <class T>
void BothPaths(const Nrbf::NrbfGraph* g, std::string_view bytes) {
    std::shared_ptr<T> fromGraph;
    if (g != nullptr) {
        try {
            fromGraph = Saves::RootCodec<T>::Bind(*g);
        } catch (const NrbfError&) {}
    }
    std::shared_ptr<T> fromStream = Saves::TryDecodeStream<T>(bytes);
    if (!fromStream) return;
    if (!fromGraph) std::abort();
    if (Saves::RootCodec<T>::ToJson(*fromStream).dump() !=
        Saves::RootCodec<T>::ToJson(*fromGraph).dump())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetQuiet(true);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Nrbf::NrbfGraph graph;
    bool decoded = false;
    try {
        graph = Nrbf::NrbfReader::Decode(bytes, Saves::SchemaAllowList());
        decoded = true;
    } catch (const NrbfError&) {}
    const Nrbf::NrbfGraph* g = decoded ? &graph : nullptr;
    BothPaths<Continent>(g, bytes);
    BothPaths<Quavelo::World>(g, bytes);
    BothPaths<DoubloonsGenerator::State>(g, bytes);
    BothPaths<Quavelo::PassageImproveData>(g, bytes);
    return 0;
}
