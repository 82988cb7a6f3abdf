// The browser backend: a WebGL 2 context on the page's canvas drawn by the desktop GLES 3
// renderer, events from the canvas display, frame times from the browser's clock, a frame loop
// the browser drives (emscripten_set_main_loop: one step per animation frame, never a blocking
// loop), window.open for URLs and the IndexedDB mirror of the data folder.
#include "platform/web/web.h"

#include "platform/desktop/gl_readback.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/file_io.h"
#include "platform/font_atlas.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/url_launcher.h"
#include "platform/web/display_web.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <fmt/format.h>

#include <algorithm>

namespace platform::web {
namespace {

EM_JS(int, quavelo_in_browser, (),
      { return (typeof window == 'object' && typeof document == 'object') ? 1 : 0; });

// A new tab without a handle back to the game (noopener).
EM_JS(void, quavelo_open_url, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });

// The page script (pre.js) copies the data folder to IndexedDB, one copy at a time.
EM_JS(void, quavelo_persist, (), {
    if (Module['quaveloPersist']) Module['quaveloPersist']();
});

void OpenInNewTab(const std::string& url) {
    // Application::OpenURL checked it already; a second look costs nothing.
    if (!IsBrowserUrl(url)) return;
    quavelo_open_url(url.c_str());
}

void PersistDataFolder(const std::string&) {
    quavelo_persist();
}

class CanvasBackend : public RenderBackend {
public:
    ~CanvasBackend() override { Shutdown(); }

    Result Open(const WindowOptions& options) {
        _options = options;
        _display = std::make_unique<CanvasDisplay>();
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_TRUE;
        // No multisampling: WebGL refuses the multisampled copy the kept still scene is made
        // from (GL_INVALID_OPERATION), and without it the statics are drawn every frame, which
        // on a software rasteriser cost a third of the frame rate.
        attributes.antialias = EM_FALSE;
        // Screenshots read the frame back after it was handed to the page.
        attributes.preserveDrawingBuffer = options.fixedStep ? EM_TRUE : EM_FALSE;
        _context = emscripten_webgl_create_context(CanvasDisplay::CANVAS, &attributes);
        if (_context <= 0) {
            return Result::Fail(fmt::format("no WebGL 2 context on {} (error {})",
                                            CanvasDisplay::CANVAS, static_cast<int>(_context)));
        }
        emscripten_webgl_make_context_current(_context);
        GLint samples = 0, depthBits = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        _samples = samples;
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        _rendererName = fmt::format("{} ({})", renderer ? renderer : "?", version ? version : "?");
        _display->SetDevice(Display::Screen());
        Display::Install(_display.get());
        Log::Infof("render", "{} {}x{} drawable, {}x MSAA, {}-bit depth, canvas {}", _rendererName,
                   _display->drawableWidth(), _display->drawableHeight(), _samples, depthBits,
                   CanvasDisplay::CANVAS);
        if (auto r = FontAtlas::EnsureLoaded(); !r) return r;
        _renderer = std::make_unique<desktop::GlRenderer>();
        if (auto r = _renderer->Init(); !r) return r;
        _lastFrame = emscripten_get_now();
        SetUrlLauncher(&OpenInNewTab);
        _urlLauncher = true;
        return Result::Ok();
    }

    void PollEvents(BackendEventQueue& queue) override {
        _display->FitCanvas();
        _display->Poll(queue);
    }

    double FrameDelta(int targetFrameRate) override {
        const double fixed = targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
        if (_options.fixedStep) return fixed;
        // The browser paces the frames (requestAnimationFrame); waiting here would only stall
        // the page.
        const double now = emscripten_get_now();
        const double dt = (now - _lastFrame) / 1000.0;
        _lastFrame = now;
        return dt;
    }

    void DrawFrame() override {
        _renderer->Render(drawableWidth(), drawableHeight(), _display->device(), Time::time());
    }

    // The browser presents the canvas when the frame callback returns.
    void Render() override { DrawFrame(); }

    void Shutdown() override {
        if (_urlLauncher) {
            SetUrlLauncher(nullptr);
            _urlLauncher = false;
        }
        if (_display) Display::Install(nullptr);
        if (_context > 0) {
            if (_renderer) Log::Info("render", FrameStatisticsLine(_renderer->statistics()));
            _renderer.reset();
            emscripten_webgl_destroy_context(_context);
            _context = 0;
        }
        _display.reset();
    }

    Result ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) override {
        width = drawableWidth();
        height = drawableHeight();
        return desktop::ReadFramePixels(width, height, rgba);
    }

    Result WriteScreenshot(const std::string& path) override {
        DrawFrame();
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        if (auto r = ReadPixels(rgba, w, h); !r) return r;
        return desktop::WriteRgbaAsPng(path, rgba, w, h);
    }

    void Finish() override { glFinish(); }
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
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    std::unique_ptr<CanvasDisplay> _display;
    std::unique_ptr<desktop::GlRenderer> _renderer;
    std::string _rendererName;
    double _lastFrame = 0.0;
    int _samples = 0;
    bool _urlLauncher = false;
};

// The step of the run the browser drives; it lives until the run says it is over.
FrameStep* gStep = nullptr;

void BrowserFrame() {
    if (gStep != nullptr && (*gStep)()) return;
    emscripten_cancel_main_loop();
    delete gStep;
    gStep = nullptr;
}

void DriveFromBrowser(FrameStep step) {
    delete gStep;
    gStep = new FrameStep(std::move(step));
    // 0 fps: requestAnimationFrame. The last argument unwinds the caller's stack: the run's
    // state lives on the heap, owned by the step.
    emscripten_set_main_loop(&BrowserFrame, 0, 1);
}

} // namespace

std::unique_ptr<RenderBackend> CreateCanvasBackend(const WindowOptions& options,
                                                   std::string& error) {
    if (quavelo_in_browser() == 0) {
        error = "no page to draw on under node: use --headless";
        return nullptr;
    }
    auto backend = std::make_unique<CanvasBackend>();
    if (Result r = backend->Open(options); !r) {
        error = r.error();
        return nullptr;
    }
    return backend;
}

void InstallWebBackend() {
    SetDesktopBackendFactory(&CreateCanvasBackend);
    if (quavelo_in_browser() == 0) return;
    SetFrameLoopDriver(&DriveFromBrowser);
    SetFolderSyncedListener(&PersistDataFolder);
}

} // namespace platform::web
