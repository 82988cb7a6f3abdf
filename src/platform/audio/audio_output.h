// Where mixed sound goes: a device (the desktop backend supplies one over SDL), the headless
// stand-in, or nowhere. An output pulls blocks from the mixer on its own schedule.
#pragma once

#include <memory>
#include <string>

namespace platform::audio {

class Mixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual const char* Name() const = 0;
    // Frames per second the device runs at; the cues are rendered at this rate.
    virtual int SampleRate() const = 0;
    // Begins pulling from `mixer`, whose cue buffers are final by then. `mixer` outlives Stop.
    virtual void Start(Mixer& mixer) = 0;
    virtual void Stop() = 0;
    // Called once a frame with the unscaled frame time; a device output ignores it.
    virtual void Advance(double seconds) { (void)seconds; }
    // The headless stand-in reports each play as a log line tests read.
    virtual bool LogsPlays() const { return false; }
};

// Opens the default sound device, or returns null and says why in `error`.
using AudioDeviceOpener = std::unique_ptr<AudioOutput> (*)(std::string& error);

// A windowed build installs its opener at start-up; without one a window run is silent.
void SetAudioDeviceOpener(AudioDeviceOpener opener);
AudioDeviceOpener GetAudioDeviceOpener();

} // namespace platform::audio
