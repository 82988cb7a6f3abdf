// The SDL2 backend: window and GLES 3 context (4x MSAA when offered), event polling through
// the SDL display, measured or fixed frame times, drawing and presenting, and screenshots.
#include "platform/desktop/desktop.h"

#include "platform/audio/sdl/audio_sdl.h"
#include "platform/desktop/display_sdl.h"
#include "platform/desktop/gl_readback.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/url_opener.h"
#include "platform/font_atlas.h"
#include "platform/frame_limiter.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/url_launcher.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>

namespace platform::desktop {
namespace {

// Runs the game's window through SDL and OpenGL ES, owning the window, the context, the display
// and the renderer. CreateSdlBackend constructs it and calls Open, which must succeed before
// events are polled or frames drawn, since those methods use the members unchecked. Input passes
// through the display's translation into the caller's queue; the picture goes from the renderer
// into the back buffer, which Render swaps and WriteScreenshot reads. Shutdown releases it all in
// dependency order.
class SdlBackend : public RenderBackend {
public:
    // Also cleans up after an Open that failed halfway, since Shutdown tests each resource before
    // releasing it.
    ~SdlBackend() override { Shutdown(); }

    // An early return leaves whatever was already created in the members; CreateSdlBackend then
    // drops the backend, and its destructor frees them.
    Result Open(const WindowOptions& options) {
        _options = options;
        // A video driver already named in the environment wins over the offscreen one.
        if (options.offscreen && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        // An X11 window's GLES context through EGL: through GLX, SDL first makes and drops a
        // probe context, about 50 ms of start-up on Mesa's software driver. The environment
        // variable SDL_VIDEO_X11_FORCE_EGL=0 still picks GLX.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // Each press must arrive once: no synthetic mouse from touch, no touch from mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return Result::Fail(fmt::format("SDL_Init failed: {}", SDL_GetError()));
        }
        // Set only once SDL_Init has succeeded, so that Shutdown pairs SDL_Quit with it.
        _sdlStarted = true;
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
        // Tries the requested multisampling first, then none: with msaaSamples at 4 the passes use
        // 4 and 0. The attributes must be set before SDL_CreateWindow, because the window's pixel
        // format is chosen from them.
        for (int samples : {options.msaaSamples, 0}) {
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            _window = SDL_CreateWindow("Quavelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
            if (_window == nullptr) continue;
            _context = SDL_GL_CreateContext(_window);
            if (_context != nullptr) {
                _samples = samples;
                break;
            }
            // The next pass needs a new window for its different pixel format. Clearing the
            // pointer lets the check after the loop see the failure and keeps Shutdown from
            // destroying the window twice.
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        if (_window == nullptr || _context == nullptr) {
            return Result::Fail(fmt::format("no OpenGL ES 3 context: {}", SDL_GetError()));
        }
        // Whether or not the swap interval is honoured, the frame limiter holds the target rate.
        if (SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0) != 0) {
            Log::Infof("render", "no swap interval: {}", SDL_GetError());
        }
        // Needs the context that SDL_GL_CreateContext made current. glGetString can return null,
        // hence the "?" fallbacks below.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        _rendererName = fmt::format("{} ({})", renderer ? renderer : "?", version ? version : "?");
        Log::Infof("render", "{} {}x{} drawable, {}x MSAA, video driver {}", _rendererName,
                   options.width, options.height, _samples, SDL_GetCurrentVideoDriver());

        _display = std::make_unique<SdlDisplay>(_window);
        _display->SetDevice(Display::Screen());
        // Only a raw pointer is handed over; _display keeps ownership, so Shutdown must uninstall
        // it before freeing it.
        Display::Install(_display.get());
        if (auto r = FontAtlas::EnsureLoaded(); !r) return r;
        _renderer = std::make_unique<GlRenderer>();
        if (auto r = _renderer->Init(); !r) return r;
        // Starting the clock after loading keeps start-up time out of the first FrameDelta.
        _lastFrame = std::chrono::steady_clock::now();
        // Only a player's window opens the browser; offscreen runs keep the recording stand-in.
        if (!options.offscreen) {
            SetUrlLauncher(&OpenUrlWithXdgOpen);
            _urlLauncher = true;
        }
        return Result::Ok();
    }

    void PollEvents(BackendEventQueue& queue) override {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) _display->Translate(e, queue);
    }

    // Returns the seconds since the previous call, waiting first if the limiter asks for it; in
    // fixed-step mode it neither waits nor reads the clock.
    double FrameDelta(int targetFrameRate) override {
        // A target of 50 gives steps of 0.02 s; zero or less falls back to 1/60 s.
        const double fixed = targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
        if (_options.fixedStep) return fixed;
        // The swap may or may not have waited for a vertical blank (a virtual display never
        // does), so the target rate is held here on the monotonic clock in every case.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point before = Clock::now();
        const auto wait = _limiter.Plan(before.time_since_epoch(), targetFrameRate);
        if (wait.count() > 0) WaitUntil(before + wait);
        // The clock is read again so that the delta includes the wait: with the last frame stamped
        // at 100 ms, work done at 110 ms and a 6 ms wait, dt is 0.016 s.
        const Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - _lastFrame).count();
        _lastFrame = now;
        FrameLimiter::Report report;
        if (_limiter.TakeReport(now.time_since_epoch(), std::chrono::seconds(10), report)) {
            Log::Infof("frames",
                       "{:.1f} fps over the last {} frames (target {}), slowest {:.1f} ms",
                       report.fps, report.frames, targetFrameRate, report.slowestFrameMs);
        }
        return dt;
    }

    // Leaves the picture in the back buffer without presenting it.
    void DrawFrame() override {
        _renderer->Render(drawableWidth(), drawableHeight(), _display->device(), Time::time());
    }

    void Render() override {
        DrawFrame();
        SDL_GL_SwapWindow(_window);
    }

    // Can be called repeatedly, since each step clears the flag or pointer it tests.
    void Shutdown() override {
        // Only a backend that installed the launcher removes it, so an offscreen run leaves the
        // current one alone.
        if (_urlLauncher) {
            SetUrlLauncher(nullptr);
            ReapUrlOpeners(false);
            _urlLauncher = false;
        }
        if (_display) {
            Display::Install(nullptr);
        }
        if (_context != nullptr) {
            if (_renderer) Log::Info("render", FrameStatisticsLine(_renderer->statistics()));
            // The renderer's GL objects belong to the context, so it must go first, after its
            // statistics have been logged.
            _renderer.reset();
            SDL_GL_DeleteContext(_context);
            _context = nullptr;
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        _display.reset();
        if (_sdlStarted) {
            SDL_Quit();
            _sdlStarted = false;
        }
    }

    Result ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) override {
        width = drawableWidth();
        height = drawableHeight();
        return ReadFramePixels(width, height, rgba);
    }

    Result WriteScreenshot(const std::string& path) override {
        // A fresh frame is drawn and read before any swap, because a swap leaves the back buffer's
        // contents undefined.
        DrawFrame();
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        if (auto r = ReadPixels(rgba, w, h); !r) return r;
        return WriteRgbaAsPng(path, rgba, w, h);
    }

    void Finish() override { glFinish(); }
    // This and the getters below fall back to zero or empty values while there is no renderer or
    // display.
    int LastDrawCalls() const override { return _renderer ? _renderer->drawCalls() : 0; }
    int drawableWidth() const override { return _display ? _display->drawableWidth() : 0; }
    int drawableHeight() const override { return _display ? _display->drawableHeight() : 0; }
    std::string RendererName() const override { return _rendererName; }
    int MsaaSamples() const override { return _samples; }
    RenderStatistics Statistics() const override {
        return _renderer ? _renderer->statistics() : RenderStatistics{};
    }

private:
    WindowOptions _options;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<SdlDisplay> _display;
    std::unique_ptr<GlRenderer> _renderer;
    std::string _rendererName;
    std::chrono::steady_clock::time_point _lastFrame{};
    FrameLimiter _limiter;
    // The sample count requested in the pass that succeeded; 0 after the fallback.
    int _samples = 0;
    bool _sdlStarted = false;
    bool _urlLauncher = false;
};

} // namespace

// On success the caller owns an opened backend and `error` is left untouched.
std::unique_ptr<RenderBackend> CreateSdlBackend(const WindowOptions& options, std::string& error) {
    auto backend = std::make_unique<SdlBackend>();
    if (Result r = backend->Open(options); !r) {
        error = r.error();
        return nullptr;
    }
    return backend;
}

// Only registers the two functions; no window or audio device is opened here.
void InstallDesktopBackend() {
    SetDesktopBackendFactory(&CreateSdlBackend);
    audio::SetAudioDeviceOpener(&audio::OpenSdlAudio);
}

} // namespace platform::desktop
