// Fuzz target: arbitrary bytes through the decoder and the binder of every root type. Any
// outcome but a clean result or an NrbfError is a bug.
#include "app/SaveSchema.h"
#include "platform/log.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetQuiet(true);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        Nrbf::NrbfGraph g = Nrbf::NrbfReader::Decode(bytes, Saves::SchemaAllowList());
        try {
            (void)Saves::RootCodec<Continent>::Bind(g);
        } catch (const NrbfError&) {}
        try {
            (void)Saves::RootCodec<Quavelo::World>::Bind(g);
        } catch (const NrbfError&) {}
        try {
            (void)Saves::RootCodec<DoubloonsGenerator::State>::Bind(g);
        } catch (const NrbfError&) {}
        try {
            (void)Saves::RootCodec<Quavelo::PassageImproveData>::Bind(g);
        } catch (const NrbfError&) {}
    } catch (const NrbfError&) {}
    return 0;
}
