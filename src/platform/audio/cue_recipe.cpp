// Reading cue recipes: every field is optional with the struct's default, an unknown key or a
// value out of range is refused with its JSON path, so a typo never plays as silence.
#include "platform/audio/cue_recipe.h"

#include "platform/file_io.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace platform::audio {
namespace {

// Turns the JSON of a cue book into recipes, from the book down through cues and layers to notes,
// with each level extending the path string it passes on. The helpers report a bad value by
// throwing this type with that path, which spares the readers from passing results upward.
// ParseCueBook catches it and returns a failed Result with the file name in front, so faults found
// in the data do not leave as exceptions. Checks that involve several fields come after those
// fields are read.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& path, std::string_view message) {
    throw Fault(fmt::format("{}: {}", path, message));
}

// The note, layer, cue and book readers call this first, so it also rejects a value that is not an
// object before its fields are looked up.
void OnlyKeys(const nlohmann::json& j, const std::string& path,
              std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) Fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            Fail(path + "." + it.key(), "unknown key");
    }
}

void ReadFloat(const nlohmann::json& j, const std::string& path, const char* key, float& out,
               float lo, float hi) {
    auto it = j.find(key);
    // An absent key leaves `out` as it was, which is how the struct's default survives.
    if (it == j.end()) return;
    const std::string where = path + "." + key;
    if (!it->is_number()) Fail(where, "expected a number");
    const double v = it->get<double>();
    // Checked as a double, before narrowing. NaN needs the isfinite test because both comparisons
    // are false for it.
    if (!std::isfinite(v) || v < lo || v > hi)
        Fail(where, fmt::format("{} is outside {}..{}", v, lo, hi));
    out = static_cast<float>(v);
}

Wave ReadWave(const nlohmann::json& j, const std::string& path) {
    if (!j.is_string()) Fail(path, "expected a wave name");
    const std::string name = j.get<std::string>();
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    // Names match exactly, so "Sine" ends up here too. Fail does not return, so no value is needed
    // after it.
    Fail(path, fmt::format("\"{}\" is not sine, triangle, square, saw or noise", name));
}

CueNote ReadNote(const nlohmann::json& j, const std::string& path) {
    OnlyKeys(j, path, {"freq", "at", "length", "gain"});
    CueNote n;
    ReadFloat(j, path, "freq", n.freq, 1.0f, 20000.0f);
    ReadFloat(j, path, "at", n.at, 0.0f, 30.0f);
    ReadFloat(j, path, "length", n.length, 0.0f, 30.0f);
    ReadFloat(j, path, "gain", n.gain, 0.0f, 4.0f);
    return n;
}

CueLayer ReadLayer(const nlohmann::json& j, const std::string& path) {
    OnlyKeys(j, path,
             {"wave", "notes", "sweep", "envelope", "lowpass", "lowpass_end", "tremolo_rate",
              "tremolo_depth", "gain"});
    CueLayer layer;
    if (auto it = j.find("wave"); it != j.end()) layer.wave = ReadWave(*it, path + ".wave");
    auto notes = j.find("notes");
    // Notes are the one required part of a layer; without them it would render nothing.
    if (notes == j.end() || !notes->is_array() || notes->empty())
        Fail(path + ".notes", "expected a non-empty array of notes");
    for (std::size_t i = 0; i < notes->size(); ++i)
        layer.notes.push_back(ReadNote((*notes)[i], fmt::format("{}.notes[{}]", path, i)));
    // The lower bound keeps the sweep positive, since RenderLayer raises it to fractional powers
    // and a negative base would give NaN.
    ReadFloat(j, path, "sweep", layer.sweep, 0.05f, 20.0f);
    if (auto it = j.find("envelope"); it != j.end()) {
        const std::string where = path + ".envelope";
        // An envelope may be partial: {"release": 0.2} changes the release and keeps the default
        // attack, decay and sustain.
        OnlyKeys(*it, where, {"attack", "decay", "sustain", "release"});
        ReadFloat(*it, where, "attack", layer.envelope.attack, 0.0f, 10.0f);
        ReadFloat(*it, where, "decay", layer.envelope.decay, 0.0f, 10.0f);
        ReadFloat(*it, where, "sustain", layer.envelope.sustain, 0.0f, 1.0f);
        ReadFloat(*it, where, "release", layer.envelope.release, 0.0f, 10.0f);
    }
    ReadFloat(j, path, "lowpass", layer.lowpass, 0.0f, 20000.0f);
    // Has no effect unless "lowpass" is above 0, because RenderLayer filters only then.
    ReadFloat(j, path, "lowpass_end", layer.lowpassEnd, 0.0f, 20000.0f);
    ReadFloat(j, path, "tremolo_rate", layer.tremoloRate, 0.0f, 50.0f);
    ReadFloat(j, path, "tremolo_depth", layer.tremoloDepth, 0.0f, 1.0f);
    ReadFloat(j, path, "gain", layer.gain, 0.0f, 4.0f);
    return layer;
}

CueRecipe ReadCue(const std::string& id, const nlohmann::json& j, const std::string& path) {
    // "about" is accepted but not read, which leaves room for a note in the JSON.
    OnlyKeys(j, path,
             {"layers", "gain", "peak_db", "length", "loop", "loop_crossfade", "max_voices", "seed",
              "about"});
    CueRecipe cue;
    cue.id = id;
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty())
        Fail(path + ".layers", "expected a non-empty array of layers");
    for (std::size_t i = 0; i < layers->size(); ++i)
        cue.layers.push_back(ReadLayer((*layers)[i], fmt::format("{}.layers[{}]", path, i)));
    ReadFloat(j, path, "gain", cue.gain, 0.0f, 4.0f);
    ReadFloat(j, path, "peak_db", cue.peakDb, -60.0f, -1.0f);
    ReadFloat(j, path, "length", cue.length, 0.0f, 30.0f);
    ReadFloat(j, path, "loop_crossfade", cue.loopCrossfade, 0.0f, 10.0f);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Fail(path + ".loop", "expected true or false");
        cue.loop = it->get<bool>();
    }
    if (auto it = j.find("max_voices"); it != j.end()) {
        // The type test comes first, so a string never reaches get<int>, and 4.0 is refused
        // because it is stored as a float.
        if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 16)
            Fail(path + ".max_voices", "expected a whole number 1..16");
        cue.maxVoices = it->get<int>();
    }
    if (auto it = j.find("seed"); it != j.end()) {
        // A negative or fractional number is not stored as unsigned, so it is refused here.
        if (!it->is_number_unsigned()) Fail(path + ".seed", "expected a whole number");
        cue.seed = it->get<std::uint32_t>();
    }
    // A one-shot may take its length from its notes, but a loop has to state where it repeats.
    if (cue.loop && cue.length <= 0.0f) Fail(path + ".length", "a loop needs its length");
    // With the default crossfade of 0.5 s a loop must last at least 1 s; a length of 0.8 fails
    // because 1.0 > 0.8. This also keeps the crossfade tail within the buffer RenderCue folds it
    // into.
    if (cue.loop && cue.loopCrossfade * 2.0f > cue.length)
        Fail(path + ".loop_crossfade", "longer than half the loop");
    // Reached when no length is given and each note starts at 0 with zero length and zero release.
    if (CueLength(cue) <= 0.0f) Fail(path, "the cue lasts no time");
    return cue;
}

} // namespace

// The pointer refers into `cues` and is valid only until that vector changes; an unknown id gives
// null.
const CueRecipe* CueBook::Find(const std::string& id) const {
    for (const CueRecipe& c : cues) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// A stated length wins even if notes run past it, and RenderLayer then cuts them off. Otherwise
// the latest note end counts: a note at 0.2 lasting 0.1 with a release of 0.05 gives 0.35 s.
float CueLength(const CueRecipe& recipe) {
    if (recipe.length > 0.0f) return recipe.length;
    float end = 0.0f;
    for (const CueLayer& layer : recipe.layers) {
        for (const CueNote& n : layer.notes)
            end = std::max(end, n.at + n.length + layer.envelope.release);
    }
    return end;
}

Result ParseCueBook(const nlohmann::json& json, const std::string& file, CueBook& out) {
    try {
        OnlyKeys(json, "$", {"master_gain", "cues", "about"});
        CueBook book;
        ReadFloat(json, "$", "master_gain", book.masterGain, 0.0f, 1.0f);
        auto cues = json.find("cues");
        if (cues == json.end() || !cues->is_object() || cues->empty())
            Fail("$.cues", "expected an object of cues by id");
        // The library's default object type iterates in key order, so cue indices follow the
        // sorted ids and not their order in the file.
        for (auto it = cues->begin(); it != cues->end(); ++it)
            book.cues.push_back(ReadCue(it.key(), it.value(), "cues." + it.key()));
        // Assigned only once the whole book has been read, so a failure leaves the caller's book
        // untouched.
        out = std::move(book);
        return Result::Ok();
    } catch (const Fault& e) {
        return Result::Fail(fmt::format("{}: {}", file, e.what()));
    } catch (const nlohmann::json::exception& e) {
        return Result::Fail(fmt::format("{}: {}", file, e.what()));
    }
}

Result LoadCueBook(const std::string& path, CueBook& out) {
    std::string text;
    if (Result r = ReadWholeFile(path, text); !r) return r;
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return Result::Fail(fmt::format("{}: not valid JSON", path));
    return ParseCueBook(json, path, out);
}

} // namespace platform::audio
