// SDL2 audio output. The device callback runs on SDL's audio thread and only calls Mixer::Mix,
// which neither allocates nor locks; SDL converts our float frames to the device's format.
#include "platform/audio/sdl/audio_sdl.h"

#include "platform/audio/mixer.h"

#include <SDL.h>
#include <fmt/format.h>

namespace platform::audio {
namespace {

// Connects a Mixer to an SDL playback device. Open starts the audio subsystem and opens the
// device, which SDL leaves paused; Start then stores the mixer and unpauses it, and from there SDL
// calls Callback on its own thread whenever it needs samples. Stop and the destructor both end in
// Close, which undoes whatever Open managed to do. The mixer is borrowed, so it has to outlive the
// device's last callback.
class SdlAudioOutput : public AudioOutput {
public:
    ~SdlAudioOutput() override { Close(); }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = fmt::format("SDL audio: {}", SDL_GetError());
            return false;
        }
        _subsystem = true;
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        // Only the frequency may differ from the request, so Callback can count on float samples;
        // _spec receives the rate actually obtained.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &_spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (_device == 0) {
            error = fmt::format("SDL_OpenAudioDevice: {}", SDL_GetError());
            Close();
            return false;
        }
        _driver = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "?";
        return true;
    }

    const char* Name() const override { return _driver; }
    int SampleRate() const override { return _spec.freq; }

    void Start(Mixer& mixer) override {
        // The lock keeps the callback from running while the pointer changes.
        SDL_LockAudioDevice(_device);
        _mixer = &mixer;
        SDL_UnlockAudioDevice(_device);
        SDL_PauseAudioDevice(_device, 0);
    }

    void Stop() override { Close(); }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioOutput*>(userdata);
        const int channels = self->_spec.channels > 0 ? self->_spec.channels : 1;
        // len is in bytes: 4096 bytes of stereo float are 4096 / 4 / 2 = 512 frames.
        const int frames = len / static_cast<int>(sizeof(float)) / channels;
        auto* out = reinterpret_cast<float*>(stream);
        if (self->_mixer == nullptr) {
            SDL_memset(stream, 0, static_cast<std::size_t>(len));
            return;
        }
        self->_mixer->Mix(out, frames, channels);
    }

    // May run twice, as in Stop and then the destructor, because the reset handle and flag turn
    // the second call into a no-op. The device closes before _mixer is cleared and the subsystem
    // quits, so no callback outlives either.
    void Close() {
        if (_device != 0) {
            SDL_CloseAudioDevice(_device); // waits for a running callback to return
            _device = 0;
        }
        _mixer = nullptr;
        if (_subsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _subsystem = false;
        }
    }

    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _spec{};
    Mixer* _mixer = nullptr;
    const char* _driver = "sdl";
    bool _subsystem = false;
};

} // namespace

std::unique_ptr<AudioOutput> OpenSdlAudio(std::string& error) {
    auto output = std::make_unique<SdlAudioOutput>();
    if (!output->Open(error)) return nullptr;
    return output;
}

} // namespace platform::audio
