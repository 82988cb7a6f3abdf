// Fuzz target: whatever decodes as a save record encodes, decodes back to an equal graph
// (compared through its JSON form) and re-encodes to the same bytes.
#include "app/SaveSchema.h"
#include "platform/log.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetQuiet(true);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Saves::Json first;
    try {
        first = Saves::DumpToJson(bytes);
    } catch (const NrbfError&) {
        return 0;
    }
    std::string encoded = Saves::PackFromJson(first);
    Saves::Json second = Saves::DumpToJson(encoded);
    // NaN payloads compare unequal as numbers; the dumps hold them as strings, so this holds.
    if (first != second) std::abort();
    if (Saves::PackFromJson(second) != encoded) std::abort();
    return 0;
}
