// Palette loading and lookups; the asset is read on first use.
#include "platform/palette.h"

#include "platform/assets.h"
#include "platform/log.h"

#include <map>
#include <set>
#include <string>

namespace platform {
namespace {

// Maps colour names to values read from a JSON asset, and parses hex colours directly. Lookups
// first make sure the table matches the current asset generation, reading it again if not.
// Problems are logged rather than thrown: bad entries are skipped and unknown names yield magenta.
constexpr const char* PALETTE_ASSET = "render/palette";

struct PaletteState {
    bool loaded = false;
    unsigned generation = 0;
    std::map<std::string, Color, std::less<>> colors;
    // Names already logged as unknown, so a lookup repeated every frame does not flood the log.
    std::set<std::string, std::less<>> reported;
};

PaletteState& State() {
    static PaletteState state;
    return state;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void EnsureLoaded() {
    auto& state = State();
    if (state.loaded && state.generation == Assets::Generation()) return;
    // Set before reading, so a missing or broken asset is not retried on every lookup, only after
    // Reload or a new generation.
    state.loaded = true;
    state.generation = Assets::Generation();
    state.colors.clear();
    auto& library = Assets::Library();
    if (!library.Exists(PALETTE_ASSET)) {
        Log::Errorf("palette", "{} is missing", library.DisplayFile(PALETTE_ASSET));
        return;
    }
    try {
        const auto& json = library.LoadJson(PALETTE_ASSET);
        const auto& colors = json.at("colors");
        for (auto it = colors.begin(); it != colors.end(); ++it) {
            Color c;
            if (!it.value().is_string() || !Palette::ParseHex(it.value().get<std::string>(), c)) {
                Log::Errorf("palette", "{}: colors.{} is not \"#RRGGBB[AA]\"",
                            library.DisplayFile(PALETTE_ASSET), it.key());
                continue;
            }
            state.colors[it.key()] = c;
        }
    } catch (const std::exception& e) {
        Log::Errorf("palette", "{}: {}", library.DisplayFile(PALETTE_ASSET), e.what());
    }
}

} // namespace

bool Palette::ParseHex(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Two digits make one channel: "#FF8000" gives 1, 128/255 (about 0.502) and 0, and alpha keeps
    // its preset 1. `out` is written only once all digits are valid.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Color Palette::Get(std::string_view nameOrHex) {
    Color c;
    // A valid hex colour needs no asset; a malformed one falls through and is reported as an
    // unknown name.
    if (!nameOrHex.empty() && nameOrHex[0] == '#' && ParseHex(nameOrHex, c)) return c;
    EnsureLoaded();
    auto& state = State();
    if (auto it = state.colors.find(nameOrHex); it != state.colors.end()) return it->second;
    if (state.reported.insert(std::string(nameOrHex)).second) {
        Log::Errorf("palette", "unknown colour '{}'", nameOrHex);
    }
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

bool Palette::Has(std::string_view name) {
    EnsureLoaded();
    return State().colors.find(name) != State().colors.end();
}

void Palette::Reload() {
    // Only marks the table stale; the next lookup that needs it does the reading.
    State().loaded = false;
    // A reloaded palette names an unknown colour again.
    State().reported.clear();
}

} // namespace platform
