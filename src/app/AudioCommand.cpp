// `quavelo audio render CUE OUT.wav` writes one cue through the game's own synthesis, so a cue
// can be heard, measured or checked without a sound device; `quavelo audio list` prints every
// cue's length and peak.
#include "app/Commands.h"
#include "platform/assets.h"
#include "platform/audio/cue_recipe.h"
#include "platform/audio/cue_synth.h"
#include "platform/audio/wav_file.h"
#include "platform/file_io.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <memory>

namespace {

// Registers the two audio subcommands and runs the chosen one. Both fill the same argument record
// while the command line is parsed; the callback then loads the cue book, renders through the same
// synthesis call and stores 0 or 1 as the exit code. Render writes its samples to a file, while
// List keeps them just long enough to measure length and peak.
struct AudioArgs {
    std::string cue;
    std::string out;
    std::string cues;
    int rate = 48000;
};

std::string CueBookPath(const AudioArgs& args) {
    // The content root is read when the command runs, not when the options are registered.
    return args.cues.empty() ? platform::Assets::ContentRoot() + "/audio/cues.json" : args.cues;
}

bool LoadBook(const AudioArgs& args, platform::audio::CueBook& book) {
    if (platform::Result r = platform::audio::LoadCueBook(CueBookPath(args), book); !r) {
        fmt::print(stderr, "audio: {}\n", r.error());
        return false;
    }
    return true;
}

int Render(const AudioArgs& args) {
    platform::audio::CueBook book;
    if (!LoadBook(args, book)) return 1;
    const platform::audio::CueRecipe* recipe = book.Find(args.cue);
    if (recipe == nullptr) {
        std::string names;
        // Collects the known ids, so a mistyped cue is answered with the valid choices.
        for (const auto& c : book.cues) names += (names.empty() ? "" : ", ") + c.id;
        fmt::print(stderr, "audio render: no cue \"{}\" in {} (cues: {})\n", args.cue,
                   CueBookPath(args), names);
        return 1;
    }
    const std::vector<float> samples = platform::audio::RenderCue(*recipe, args.rate);
    const std::string bytes = platform::audio::EncodeWav(samples, args.rate);
    if (platform::Result r = platform::WriteFileAtomically(args.out, bytes); !r) {
        fmt::print(stderr, "audio render: {}\n", r.error());
        return 1;
    }
    // The sound is mono, so one sample is one frame, and samples divided by rate give seconds:
    // 24000 at 48000 Hz are 0.500 s.
    fmt::print("audio: wrote {} ({}, {} Hz, {:.3f} s, {} frames, peak {:.1f} dBFS)\n", args.out,
               recipe->id, args.rate, static_cast<double>(samples.size()) / args.rate,
               samples.size(), platform::audio::ToDecibels(platform::audio::PeakOf(samples)));
    return 0;
}

int List(const AudioArgs& args) {
    platform::audio::CueBook book;
    if (!LoadBook(args, book)) return 1;
    // The widths match the rows below: 6 digits plus " s" fill the 8 of length, and 5 plus " dBFS"
    // the 10 of peak.
    fmt::print("{:<10} {:>8} {:>10} {:>6} {}\n", "cue", "length", "peak", "gain", "");
    for (const auto& recipe : book.cues) {
        const std::vector<float> samples = platform::audio::RenderCue(recipe, args.rate);
        fmt::print("{:<10} {:>6.3f} s {:>5.1f} dBFS {:>6.2f} {}\n", recipe.id,
                   static_cast<double>(samples.size()) / args.rate,
                   platform::audio::ToDecibels(platform::audio::PeakOf(samples)), recipe.gain,
                   recipe.loop ? "loop" : "");
    }
    return 0;
}

void AddCommonOptions(CLI::App& command, AudioArgs& args) {
    command.add_option("--cues", args.cues, "Cue book (default: <content>/audio/cues.json)");
    command.add_option("--rate", args.rate, "Sample rate in Hz (48000)")
        ->check(CLI::Range(8000, 192000));
}

} // namespace

namespace Quavelo {
void AddAudioCommands(CLI::App& app, int& exitCode) {
    auto* audio = app.add_subcommand("audio", "Sound cue tools");
    // The options write into this record during parsing, after this function has returned. The
    // callbacks' copies of the pointer keep it alive until then; exitCode is held by reference, so
    // the caller's variable must outlive the parse.
    auto args = std::make_shared<AudioArgs>();

    auto* render = audio->add_subcommand("render", "Write one cue to a 16-bit mono WAV file");
    render->add_option("cue", args->cue, "Cue id, e.g. coin")->required();
    render->add_option("out", args->out, "WAV file to write")->required();
    AddCommonOptions(*render, *args);
    render->callback([args, &exitCode] { exitCode = Render(*args); });

    auto* list = audio->add_subcommand("list", "Print every cue's length and peak");
    AddCommonOptions(*list, *args);
    list->callback([args, &exitCode] { exitCode = List(*args); });

    audio->require_subcommand(1);
}
} // namespace Quavelo
