// The canonical 44-byte RIFF/WAVE header, then little-endian samples.
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::audio {
namespace {

// Packs float samples into mono 16-bit WAV bytes. EncodeWav writes the header and then each sample
// through Put, which emits the low bytes of a value lowest first on any host: 0x1234 in 2 bytes
// becomes 34 12.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
    constexpr std::uint32_t CHANNELS = 1;
    constexpr std::uint32_t BITS = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size()) * BITS / 8;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, CHANNELS, 2);
    Put(out, static_cast<std::uint32_t>(sampleRate), 4);
    Put(out, static_cast<std::uint32_t>(sampleRate) * CHANNELS * BITS / 8, 4);
    Put(out, CHANNELS * BITS / 8, 2);
    Put(out, BITS, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : samples) {
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // The symmetric scale maps -1 to -32767 and 1 to 32767, so neither end overflows 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

} // namespace platform::audio
