// The glyph page cache file: a header (magic, format version, key, payload size and checksum)
// and a payload of both styles' metrics followed by the page. Numbers are in the machine's own
// byte order: the file never leaves the machine that wrote it.
#include "platform/font_page_cache.h"

#include "platform/file_io.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// Saves a baked glyph page to disk and loads it back, refusing a file that does not match.
// WriteFontPage serialises metrics and pixels into a payload, then builds a header from the
// caller's key and a checksum of that payload. ReadFontPage tests magic, version, key, size and
// checksum in that order before it parses any metrics. Writer and Reader must handle the same
// fields in the same order, since the format carries no field tags. Fingerprint serves both
// FontPageKey and the payload checksum.
constexpr char MAGIC[8] = {'Q', 'V', 'G', 'L', 'Y', 'P', 'H', '\0'};
// Raise with any change to the payload's layout or to how a page is baked.
constexpr std::uint32_t FORMAT_VERSION = 1;
// Comes to 36 bytes. Fields are written one by one, so no struct padding enters the file.
constexpr std::size_t HEADER_SIZE = sizeof(MAGIC) + 4 + 8 + 8 + 8;
constexpr int MAX_PAGE_HEIGHT = 8192;
// Nine floats and the presence byte.
constexpr std::size_t GLYPH_SIZE = 9 * 4 + 1;
// Three line metrics, then the box glyph (the + 1) and the 191 glyphs of the set: 12 + 37 * 192 =
// 7116 bytes.
constexpr std::size_t STYLE_SIZE = 3 * 4 + GLYPH_SIZE * (GLYPHS_PER_STYLE + 1);
// Both styles plus the page's width and height: 7116 * 2 + 8 = 14240 bytes before the first pixel.
constexpr std::size_t METRICS_SIZE = STYLE_SIZE * 2 + 2 * 4;

// FNV-1a taken eight bytes at a step, with a final mix: two font files hash in well under a
// millisecond at start-up. Not for security: a key only has to change when its inputs do.
class Fingerprint {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Step(word);
        }
        // The low byte holds the count of leftover bytes (0 to 7) and the bytes sit above it, so
        // data ending in zeros hashes differently from the same data cut shorter. For 11 bytes,
        // one word is stepped, then tail starts at 3 and takes bytes 8, 9 and 10 at shifts 8, 16
        // and 24.
        std::uint64_t tail = size - i;
        for (std::size_t k = 0; i < size; ++i, ++k) {
            tail |= static_cast<std::uint64_t>(bytes[i]) << (8 * (k + 1));
        }
        Step(tail);
    }
    template <typename T>
    void AddValue(T value) {
        // Hashes the value's raw bytes, so T must be a plain type without padding.
        Add(&value, sizeof(value));
    }
    std::uint64_t value() const {
        std::uint64_t h = _hash;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

private:
    void Step(std::uint64_t word) {
        _hash ^= word;
        _hash *= 0x100000001b3ULL;
    }
    std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

class Writer {
public:
    explicit Writer(std::vector<unsigned char>& out) : _out(out) {}
    template <typename T>
    void Put(T value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        _out.insert(_out.end(), p, p + sizeof(T));
    }
    void Glyph(const GlyphInfo& g) {
        // This order is the file layout: Reader::Glyph must list the same nine floats in the same
        // order, and GLYPH_SIZE must match.
        for (float f : {g.advance, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1}) Put(f);
        Put<std::uint8_t>(g.present ? 1 : 0);
    }

private:
    std::vector<unsigned char>& _out;
};

// Reads what Writer wrote; the caller has checked the size, so reads stay in bounds.
class Reader {
public:
    explicit Reader(const unsigned char* at) : _at(at) {}
    template <typename T>
    T Take() {
        T value;
        // Copied rather than cast, because fields follow each other unaligned: a presence byte
        // puts the next float at an odd offset.
        std::memcpy(&value, _at, sizeof(T));
        _at += sizeof(T);
        return value;
    }
    bool Glyph(GlyphInfo& g) {
        for (float* f : {&g.advance, &g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1}) {
            *f = Take<float>();
        }
        const auto present = Take<std::uint8_t>();
        g.present = present == 1;
        // A presence byte other than 0 or 1 is reported as bad, but the reader has still moved
        // past the whole glyph.
        return present <= 1;
    }
    const unsigned char* at() const { return _at; }

private:
    const unsigned char* _at;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Fingerprint f;
    f.Add(data, size);
    return f.value();
}

} // namespace

std::uint64_t FontPageKey(std::string_view regular, std::string_view bold) {
    Fingerprint f;
    f.AddValue(FORMAT_VERSION);
    f.AddValue(std::bit_cast<std::uint32_t>(FontAtlas::BAKE_SIZE));
    f.AddValue(FontAtlas::SDF_PADDING);
    f.AddValue(FontAtlas::ON_EDGE);
    f.AddValue(GLYPH_PAGE_WIDTH);
    for (char32_t c : {GLYPH_FIRST_LOW, GLYPH_LAST_LOW, GLYPH_FIRST_HIGH, GLYPH_LAST_HIGH}) {
        f.AddValue(static_cast<std::uint32_t>(c));
    }
    for (std::string_view font : {regular, bold}) {
        // The length goes in before the bytes, which marks where one font ends and the next
        // begins.
        f.AddValue(static_cast<std::uint64_t>(font.size()));
        f.Add(font.data(), font.size());
    }
    return f.value();
}

std::string DefaultFontCacheFolder() {
    // A relative XDG_CACHE_HOME is to be ignored, as the base-directory convention says.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/quavelo";
    }
    // Also reached when XDG_CACHE_HOME is set but relative: "cache" is skipped and HOME decides.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.cache/quavelo";
    }
    return {};
}

std::string FontPageCachePath(const std::string& folder) {
    return folder + "/glyph-page.bin";
}

FontPageRead ReadFontPage(const std::string& path, std::uint64_t key, BakedFontPage& page,
                          std::string& detail) {
    if (!FileExists(path)) return FontPageRead::Missing;
    std::string file;
    if (Result r = ReadWholeFile(path, file); !r) {
        detail = r.error();
        return FontPageRead::Damaged;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    const std::span<const unsigned char> bytes(data, file.size());
    // The size test must come first: it keeps the compare and the header reads below in bounds,
    // and keeps bytes.size() - HEADER_SIZE from wrapping.
    if (bytes.size() < HEADER_SIZE || std::memcmp(bytes.data(), MAGIC, sizeof(MAGIC)) != 0) {
        detail = "not a glyph page";
        return FontPageRead::Damaged;
    }
    Reader header(bytes.data() + sizeof(MAGIC));
    // Version and key are tested before size and checksum, so a file in another format or for
    // other fonts counts as Stale, not Damaged.
    if (header.Take<std::uint32_t>() != FORMAT_VERSION) return FontPageRead::Stale;
    if (header.Take<std::uint64_t>() != key) return FontPageRead::Stale;
    const auto payloadSize = header.Take<std::uint64_t>();
    const auto checksum = header.Take<std::uint64_t>();
    // The METRICS_SIZE floor keeps each Reader call below inside the payload and the later
    // payloadSize - METRICS_SIZE from wrapping.
    if (payloadSize != bytes.size() - HEADER_SIZE || payloadSize < METRICS_SIZE) {
        detail = fmt::format("{} bytes of payload where the header says {}",
                             bytes.size() - HEADER_SIZE, payloadSize);
        return FontPageRead::Damaged;
    }
    const unsigned char* payload = bytes.data() + HEADER_SIZE;
    if (Checksum(payload, payloadSize) != checksum) {
        detail = "checksum mismatch";
        return FontPageRead::Damaged;
    }
    // Filled aside and moved into page only at the end, so a failed read leaves the caller's page
    // untouched.
    BakedFontPage out;
    Reader r(payload);
    bool flags = true;
    for (BakedFontStyle& style : out.styles) {
        style.ascent = r.Take<float>();
        style.descent = r.Take<float>();
        style.lineGap = r.Take<float>();
        // Glyph stands left of && so that it runs even after a bad flag; skipping it would leave
        // the reader short and misread what follows.
        flags = r.Glyph(style.box) && flags;
        for (GlyphInfo& g : style.glyphs) flags = r.Glyph(g) && flags;
    }
    out.width = r.Take<std::int32_t>();
    out.height = r.Take<std::int32_t>();
    // The sign and range tests run before the casts and the product. A 1024x512 page needs exactly
    // 524288 bytes after the metrics, so its payload is 538528 bytes.
    if (!flags || out.width != GLYPH_PAGE_WIDTH || out.height <= 0 ||
        out.height > MAX_PAGE_HEIGHT ||
        payloadSize - METRICS_SIZE !=
            static_cast<std::uint64_t>(out.width) * static_cast<std::uint64_t>(out.height)) {
        detail = fmt::format("page of {}x{} does not fit its {} bytes", out.width, out.height,
                             payloadSize);
        return FontPageRead::Damaged;
    }
    out.pixels.assign(r.at(), bytes.data() + bytes.size());
    page = std::move(out);
    return FontPageRead::Read;
}

Result WriteFontPage(const std::string& path, std::uint64_t key, const BakedFontPage& page) {
    std::vector<unsigned char> payload;
    payload.reserve(METRICS_SIZE + page.pixels.size());
    Writer w(payload);
    for (const BakedFontStyle& style : page.styles) {
        w.Put(style.ascent);
        w.Put(style.descent);
        w.Put(style.lineGap);
        w.Glyph(style.box);
        for (const GlyphInfo& g : style.glyphs) w.Glyph(g);
    }
    w.Put<std::int32_t>(page.width);
    w.Put<std::int32_t>(page.height);
    payload.insert(payload.end(), page.pixels.begin(), page.pixels.end());

    std::vector<unsigned char> header;
    header.reserve(HEADER_SIZE);
    header.insert(header.end(), std::begin(MAGIC), std::end(MAGIC));
    Writer h(header);
    h.Put(FORMAT_VERSION);
    h.Put(key);
    h.Put(static_cast<std::uint64_t>(payload.size()));
    h.Put(Checksum(payload.data(), payload.size()));

    const std::filesystem::path target(path);
    std::error_code ec;
    // A bare file name has no parent and needs no folder; ec then stays clear. A folder that
    // already exists is no error either.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        return Result::Fail(fmt::format("cannot create cache folder '{}': {}",
                                        target.parent_path().string(), ec.message()));
    }
    // One temporary name per process: two games starting at once each write their own.
    const std::string temporary = fmt::format("{}.{}.tmp", path, ::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(header.data()),
                      static_cast<std::streamsize>(header.size()));
            out.write(reinterpret_cast<const char*>(payload.data()),
                      static_cast<std::streamsize>(payload.size()));
            // Closed by hand so that a failed final flush shows in the stream state tested next;
            // the destructor would swallow it.
            out.close();
        }
        if (!out) {
            // Taken before the cleanup, which may overwrite errno.
            const std::string why = std::strerror(errno);
            std::filesystem::remove(temporary, ec);
            return Result::Fail(
                fmt::format("cannot write glyph page cache '{}': {}", temporary, why));
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // A separate code keeps the rename's error in ec for the message.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Result::Fail(
            fmt::format("cannot move glyph page cache into '{}': {}", path, ec.message()));
    }
    return Result::Ok();
}

} // namespace platform
