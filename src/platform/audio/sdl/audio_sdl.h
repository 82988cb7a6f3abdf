// The SDL2 sound device: 48 kHz stereo float asked for, whatever rate the device gives taken.
#pragma once

#include "platform/audio/audio_output.h"

namespace platform::audio {

// An AudioDeviceOpener: null with SDL's reason when no device opens (no sound server, the
// dummy driver refused, no audio subsystem).
std::unique_ptr<AudioOutput> OpenSdlAudio(std::string& error);

} // namespace platform::audio
