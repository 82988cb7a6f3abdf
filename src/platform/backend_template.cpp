// The skeleton of a new backend (browser, Android, ...): every member a port supplies, each with
// what it must do, compiling as it stands. Copy this file into platform/<port>/, rename the
// class, fill in the bodies. The build compiles it (target quavelo_backend_template), so when
// the interface grows this skeleton has to grow with it. The headless backend
// (platform/headless/) is the reference for the fixed-step side, platform/desktop/ for windows.
// Only a backend (and its renderer) may include OS, window-system or GL headers.
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/notifications.h"
#include "platform/remote_config.h"
#include "platform/render_backend.h"
#include "platform/review.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::port_template {

class TemplateBackend final : public RenderBackend {
public:
    explicit TemplateBackend(const WindowOptions& options) : _options(options) {}

    // Step 1 of every frame. Append, in the order they happened: quit requests (window closed,
    // OS back-out), focus changes (`focused` true/false) and pointer down/move/up events with a
    // stable pointer id and a position in screen pixels. The queue has a fixed capacity; never
    // grow it and never allocate here.
    void PollEvents(BackendEventQueue& queue) override { (void)queue; }

    // Step 2 of every frame: seconds since the previous frame. A windowed port measures it on a
    // monotonic clock and waits to honour a positive target rate (the engine caps the value at
    // Time::maximumDeltaTime()); with `fixedStep` return exactly 1/target, as headless does.
    double FrameDelta(int targetFrameRate) override {
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    }

    // Step 6 of every frame: draw the frame (DrawFrame) and present it.
    void Render() override { DrawFrame(); }

    // Once, after every scene was destroyed at quit: release the window, context and devices.
    void Shutdown() override {}

    // True only for a backend without a display; a port with a screen keeps false.
    bool IsHeadless() const override { return false; }

    // Draw the current frame into the back buffer without presenting it (screenshots,
    // benchmarks). A GLES 3 / WebGL 2 port can reuse the desktop renderer.
    void DrawFrame() override { _drawCalls = 0; }

    // Read the last drawn frame back, flip rows and write an RGB PNG.
    Result WriteScreenshot(const std::string& path) override {
        return Result::Fail("screenshots are not supported by this port: " + path);
    }

    // RGBA rows, top row first, of the last drawn frame.
    Result ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) override {
        width = _options.width;
        height = _options.height;
        rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        return Result::Ok();
    }

    int LastDrawCalls() const override { return _drawCalls; }
    // Block until the GPU has finished every command so far.
    void Finish() override {}
    int drawableWidth() const override { return _options.width; }
    int drawableHeight() const override { return _options.height; }
    // GL_RENDERER and GL_VERSION of the context, for logs and benchmarks.
    std::string RendererName() const override { return "template"; }
    // Samples per pixel of the context actually made (0 without anti-aliasing).
    int MsaaSamples() const override { return 0; }

private:
    WindowOptions _options;
    int _drawCalls = 0;
};

// A port's factory, installed by its main with SetDesktopBackendFactory (or its own seam).
std::unique_ptr<RenderBackend> CreateTemplateBackend(const WindowOptions& options,
                                                     std::string& error) {
    error.clear();
    return std::make_unique<TemplateBackend>(options);
}

// The port's sound device (platform/audio/sdl/ is the reference). Opened once at start; when it
// cannot open, return null from the opener and the game runs silently.
class TemplateAudioOutput final : public audio::AudioOutput {
public:
    const char* Name() const override { return "template"; }
    // The rate the device really runs at; the cues are rendered at it.
    int SampleRate() const override { return 48000; }
    // Start the device's callback. The callback calls `mixer.Mix(out, frames, channels)` and
    // nothing else: no allocation, no lock the frame thread may hold.
    void Start(audio::Mixer& mixer) override { _mixer = &mixer; }
    // Stop the callback and wait for a running one to return; the mixer is freed after this.
    void Stop() override { _mixer = nullptr; }

private:
    audio::Mixer* _mixer = nullptr;
};

// Installed with audio::SetAudioDeviceOpener next to the backend factory.
std::unique_ptr<audio::AudioOutput> OpenTemplateAudio(std::string& error) {
    error.clear();
    return std::make_unique<TemplateAudioOutput>();
}
// --- SDK seams -----------------------------------------------------------------------------
// Each seam is one process-wide object; a port installs its own with Set*Sdk before the engine
// starts (SetAdsSdk, SetAnalyticsSdk, SetRemoteConfigSdk, SetNotificationsSdk, SetReviewSdk).
// Without one the local stand-in answers. Callbacks may come from any thread: raise the seam's
// events as they arrive; the game only queues work in its listeners.

// Advertising mediation: raise OnSdkInitialized once Initialize has finished; for every Load,
// later exactly one of OnAdLoaded / OnAdLoadFailed (code); for every Show either OnAdDisplayed
// then OnAdHidden (with OnRewardReceived between them when a rewarded ad pays, in whatever order
// the SDK reports), or OnAdDisplayFailed (code). Never log the key.
class TemplateAds final : public AdsSdk {
public:
    void Initialize(const std::string& sdkKey) override { (void)sdkKey; }
    bool IsInitialized() const override { return false; }
    void SetHasUserConsent(bool consent) override { (void)consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { (void)restricted; }
    void Load(AdKind kind, const std::string& adUnitId) override { (void)kind, (void)adUnitId; }
    bool IsReady(AdKind, const std::string&) const override { return false; }
    void Show(AdKind kind, const std::string& adUnitId) override { (void)kind, (void)adUnitId; }
    void CreateBanner(const std::string&, const std::string&, const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
};

// Analytics: report the attribute event (name, attributes in the given order) and the design
// event (id) to the services; batching and transport are the port's choice.
class TemplateAnalytics final : public AnalyticsSdk {
public:
    void Initialize(const std::string& version) override { (void)version; }
    bool IsInitialized() const override { return false; }
    void AttributeEvent(std::string_view, const AnalyticsParameters*) override {}
    void DesignEvent(std::string_view) override {}
};

// Remote configuration: fetch after Initialize; once values are known set IsReady and raise
// OnUpdated (at most once a fetch). Value returns the default for unknown keys.
class TemplateRemoteConfig final : public RemoteConfigSdk {
public:
    void Initialize() override {}
    bool IsReady() const override { return false; }
    std::string Value(const std::string&, const std::string& defaultValue) const override {
        return defaultValue;
    }
};

// Local notifications: cancel what the app scheduled, register the channel, schedule one
// notification at a UTC instant (the OS shows it in local time).
class TemplateNotifications final : public NotificationsSdk {
public:
    void CancelAll() override {}
    void RegisterChannel(const std::string&, const std::string&, const std::string&, int) override {
    }
    void Schedule(const ScheduledNotification&) override {}
};

// In-app review: each operation completes later with ok or an error code's name.
class TemplateReview final : public ReviewSdk {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override { return nullptr; }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow() override { return nullptr; }
};

} // namespace platform::port_template
