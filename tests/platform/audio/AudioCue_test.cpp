// The shipped cue book: every cue renders within its peak, audible, free of NaN, as long as its
// recipe says and the same each time; its WAV bytes carry the stated rate and length; broken
// recipes are refused with the JSON path of the fault.
#include "platform/audio/cue_recipe.h"
#include "platform/audio/cue_synth.h"
#include "platform/audio/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace platform::audio;

const std::string CUES = std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/audio/cues.json";

// Uses EXPECT because ASSERT only compiles in functions returning void. After a failed load the
// caller therefore goes on with whatever the book holds, though the test is already marked as
// failed.
CueBook ShippedBook() {
    CueBook book;
    platform::Result r = LoadCueBook(CUES, book);
    EXPECT_TRUE(r) << r.error();
    return book;
}

// Reads four little-endian bytes from the highest down, so 80 BB 00 00 gives 0xBB80 = 48000. The
// cast to unsigned char stops bytes of 0x80 and above from sign-extending into the upper bits. The
// caller must make sure that at + 3 lies inside the string.
std::uint32_t ReadU32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t ReadU16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

TEST(AudioCue, TheBookHasEveryCueTheGamePlays) {
    const CueBook book = ShippedBook();
    // The check runs one way: a cue missing from the book fails, while an extra cue in the book
    // passes.
    for (const char* id : {"tap", "click", "coin", "crit", "purchase", "levelup", "reward", "swipe",
                           "booster", "error", "sea"})
        EXPECT_NE(book.Find(id), nullptr) << id;
    ASSERT_NE(book.Find("sea"), nullptr);
    EXPECT_TRUE(book.Find("sea")->loop);
    EXPECT_LT(book.Find("sea")->gain, 0.3f) << "the sea bed sits under the cues";
}

TEST(AudioCue, EveryCueRendersAudibleWithinItsPeakAndLength) {
    for (int rate : {48000, 44100}) {
        // The temporary book lives for the whole loop because cues is a data member of it. Behind
        // an accessor that returned a reference, the book could be gone before the first pass.
        for (const CueRecipe& cue : ShippedBook().cues) {
            SCOPED_TRACE(cue.id + " @ " + std::to_string(rate));
            const std::vector<float> samples = RenderCue(cue, rate);
            // The length is rounded to the nearest sample, not cut off, and must hold at both
            // rates: half a second is 24000 samples at 48000 and 22050 at 44100.
            EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(CueLength(cue) * rate)));
            bool finite = true;
            // Folded into one flag so that a bad cue gives one failure instead of one for each
            // sample.
            for (float s : samples) finite = finite && std::isfinite(s);
            EXPECT_TRUE(finite);
            const float peak = PeakOf(samples);
            EXPECT_LE(ToDecibels(peak), -1.0f + 1e-4f);
            EXPECT_GE(ToDecibels(peak), -12.0f) << "too quiet to hear";
            // Not a lone spike: a real share of the cue carries sound.
            std::size_t loud = 0;
            // Loud is relative to the cue's own peak, so quiet cues are held to the same shape.
            // More than a twentieth of the samples must pass 5% of the peak: for 48000 samples, at
            // least 2401.
            for (float s : samples) loud += std::fabs(s) > peak * 0.05f ? 1 : 0;
            EXPECT_GT(loud, samples.size() / 20);
        }
    }
}

TEST(AudioCue, RenderingIsDeterministic) {
    for (const CueRecipe& cue : ShippedBook().cues) {
        const std::vector<float> a = RenderCue(cue, 48000);
        const std::vector<float> b = RenderCue(cue, 48000);
        // Must stop the test on a mismatch, as the comparison below reads a.size() floats from
        // both buffers.
        ASSERT_EQ(a.size(), b.size()) << cue.id;
        // Compares bits, which is stricter than comparing floats: 0.0 and -0.0 would count as
        // different.
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0) << cue.id;
    }
}

TEST(AudioCue, TheSeaLoopJoinsWithoutAClick) {
    const CueBook book = ShippedBook();
    const std::vector<float> sea = RenderCue(*book.Find("sea"), 48000);
    const float peak = PeakOf(sea);
    // The step across the seam is no bigger than a step inside the bed.
    float largestStep = 0.0f;
    // Starts at 1 since each step looks back one sample. The pair of last and first sample is left
    // out and judged separately below.
    for (std::size_t i = 1; i < sea.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(sea[i] - sea[i - 1]));
    EXPECT_LE(std::fabs(sea.front() - sea.back()), largestStep * 1.01f + 1e-6f);
    // Bounds the yardstick itself; otherwise a click inside the bed would raise largestStep and
    // let an equally large jump at the seam pass.
    EXPECT_LT(largestStep, peak * 0.2f);
}

TEST(AudioCue, WavBytesCarryRateAndLength) {
    const CueBook book = ShippedBook();
    const std::vector<float> coin = RenderCue(*book.Find("coin"), 48000);
    const std::string wav = EncodeWav(coin, 48000);
    // A 44-byte header, then two bytes for each mono sample. Checked with ASSERT because the reads
    // below use fixed offsets into the string.
    ASSERT_EQ(wav.size(), 44 + coin.size() * 2);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, which are the tag and the size field itself.
    EXPECT_EQ(ReadU32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(ReadU16(wav, 20), 1);      // PCM
    EXPECT_EQ(ReadU16(wav, 22), 1);      // mono
    EXPECT_EQ(ReadU32(wav, 24), 48000u); // rate
    EXPECT_EQ(ReadU32(wav, 28), 96000u); // bytes per second
    EXPECT_EQ(ReadU16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(ReadU32(wav, 40), coin.size() * 2);
    // Full scale maps to the 16-bit limits, never wrapping.
    const std::string edges = EncodeWav({1.0f, -1.0f, 2.0f, NAN}, 8000);
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(edges, 44)), 32767);
    // Scaling is symmetric, so -1 gives -32767 and not -32768. The samples at 48 and 50 show that
    // 2.0 is clamped and NaN becomes 0.
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(edges, 46)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(edges, 48)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(edges, 50)), 0);
}

TEST(AudioCue, BrokenRecipesNameTheirFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each text is valid JSON, so parsing succeeds and the refusal has to come from the recipe
    // checks. The fault is matched as a substring, which leaves the rest of the wording free to
    // change.
    const Case cases[] = {
        {R"({"cues": {}})", "$.cues"},
        {R"({"cues": {"a": {"layers": [{"wave": "sine", "notes": [{}]}], "gian": 1}}})",
         "cues.a.gian: unknown key"},
        {R"({"cues": {"a": {"layers": [{"wave": "organ", "notes": [{}]}]}}})",
         "cues.a.layers[0].wave"},
        {R"({"cues": {"a": {"layers": [{"notes": []}]}}})", "cues.a.layers[0].notes"},
        {R"({"cues": {"a": {"layers": [{"notes": [{"freq": -5}]}]}}})",
         "cues.a.layers[0].notes[0].freq"},
        {R"({"cues": {"a": {"peak_db": 0, "layers": [{"notes": [{}]}]}}})", "cues.a.peak_db"},
        {R"({"cues": {"a": {"loop": true, "layers": [{"notes": [{}]}]}}})", "cues.a.length"},
        {R"({"cues": {"a": {"layers": [{"notes": [{"length": 0}],
             "envelope": {"release": 0}}]}}})",
         "lasts no time"},
    };
    for (const Case& c : cases) {
        CueBook book;
        // A marker value: if it survives the failed parse, the refused recipe did not overwrite
        // the caller's master gain.
        book.masterGain = 0.123f;
        platform::Result r = ParseCueBook(nlohmann::json::parse(c.json), "cues.json", book);
        ASSERT_FALSE(r) << c.json;
        EXPECT_NE(r.error().find("cues.json: "), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.fault), std::string::npos) << r.error();
        EXPECT_FLOAT_EQ(book.masterGain, 0.123f) << "a refused book leaves the old one";
    }
    CueBook book;
    platform::Result missing = LoadCueBook("/nonexistent/cues.json", book);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("/nonexistent/cues.json"), std::string::npos);
}

} // namespace
