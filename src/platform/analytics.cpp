// The analytics seam and its JSON-lines stand-in. Lines are built with nlohmann::ordered_json so
// members keep their order; `frame` and `time` come from the frame counter and the wall clock, so
// a pinned run writes the same bytes every time.
#include "platform/analytics.h"

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/time.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
constexpr const char* TAG = "analytics";
AnalyticsSdk* gSdk = nullptr;

// `dir/name.jsonl` -> `dir/name.1.jsonl`.
std::string RotatedPath(const std::string& path) {
    // The .1 is fixed, so one older file is kept and the next rotation replaces it.
    std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + ".1" + p.extension().string())).string();
}
} // namespace

void SetAnalyticsSdk(AnalyticsSdk* sdk) {
    gSdk = sdk;
}

AnalyticsSdk& GetAnalyticsSdk() {
    return gSdk != nullptr ? *gSdk : AnalyticsStandIn::Instance();
}

AnalyticsStandIn& AnalyticsStandIn::Instance() {
    static AnalyticsStandIn standIn;
    return standIn;
}

AnalyticsStandIn::~AnalyticsStandIn() {
    if (_fd >= 0) ::close(_fd);
}

void AnalyticsStandIn::SetFile(std::string path) {
    // Used by the next real attempt to open: a file already open, or an open that failed, stays in
    // force until Reset.
    _path = std::move(path);
}

// Lines still in the buffer are dropped, not written. The path and version are kept, so the next
// event opens the same path again.
void AnalyticsStandIn::Reset() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _openFailed = false;
    _disabled = false;
    _initialized = false;
    _initWritten = false;
    _seq = 0;
    _unwritten = 0;
    _writeErrorLogged = false;
    _buffer.clear();
    _attributePending = false;
}

bool AnalyticsStandIn::Open() {
    if (_fd >= 0) return true;
    // A failed open is remembered, so later events do not retry the file and log the same error
    // each time.
    if (_openFailed) return false;
    if (_path.empty()) {
        // No file named (a bare engine in a test): nothing is written anywhere.
        _openFailed = true;
        _disabled = true;
        Log::Info(TAG, "no analytics file set; events are not written");
        return false;
    }
    // A copy, so that a later write error names the file really opened even if SetFile has changed
    // _path since.
    _openPath = _path;
    std::error_code ec;
    // A missing file sets ec and so skips rotation. If the rename fails, the code goes on
    // appending to the large file. The size is checked only here, at opening, so a file can
    // outgrow the limit during a run.
    const auto size = std::filesystem::file_size(_openPath, ec);
    if (!ec && static_cast<long long>(size) > ROTATE_BYTES) {
        std::filesystem::rename(_openPath, RotatedPath(_openPath), ec);
        if (ec) Log::Errorf(TAG, "cannot rotate {}: {}", _openPath, ec.message());
    }
    // O_APPEND puts each write at the current end of the file, and 0600 keeps it readable by its
    // owner alone.
    _fd = ::open(_openPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (_fd < 0) {
        _openFailed = true;
        Log::Errorf(TAG, "cannot open {}: {}; events are not written", _openPath,
                    std::strerror(errno));
        return false;
    }
    if (!_initWritten) {
        _initWritten = true;
        nlohmann::ordered_json line;
        line["seq"] = _seq++;
        line["frame"] = Time::frameCount();
        line["time"] = DateTime::UtcNow().ToRoundTripString();
        line["service"] = "init";
        line["version"] = _version.empty() ? Application::version() : _version;
        std::string text = line.dump() + "\n";
        // Inserted at the front so that the init line leads what is written. A design event made
        // before the file was opened has already taken seq 0; init then takes 1 but stands above
        // it.
        _buffer.insert(0, text);
    }
    return true;
}

void AnalyticsStandIn::Initialize(const std::string& version) {
    if (_initialized) {
        Log::Warning(TAG, "initialize called twice; ignored");
        return;
    }
    _initialized = true;
    _version = version;
    Log::Infof(TAG, "initialize {}", version);
    // Zero, because the init line is not counted as an event if the write fails.
    if (Open()) WriteOut(0);
}

void AnalyticsStandIn::AttributeEvent(std::string_view name,
                                      const AnalyticsParameters* parameters) {
    // An attribute event never followed by its design event still reaches the file.
    if (_attributePending) WriteOut(1);
    nlohmann::ordered_json line;
    line["seq"] = _seq++;
    line["frame"] = Time::frameCount();
    line["time"] = DateTime::UtcNow().ToRoundTripString();
    line["service"] = "attributes";
    line["name"] = std::string(name);
    // A null list leaves out the "attributes" member, while an empty one writes an empty object. A
    // value that is neither an integer nor a string would make std::get throw.
    if (parameters != nullptr) {
        nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
        for (const AnalyticsParameter& p : *parameters) {
            if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
                attributes[p.name] = *i;
            } else {
                attributes[p.name] = std::get<std::string>(p.value);
            }
        }
        line["attributes"] = std::move(attributes);
    }
    _buffer += line.dump();
    _buffer += '\n';
    // The line stays in the buffer so that it and the design event that follows go out in one
    // write, counted as 2 events.
    _attributePending = true;
}

void AnalyticsStandIn::DesignEvent(std::string_view id) {
    nlohmann::ordered_json line;
    line["seq"] = _seq++;
    line["frame"] = Time::frameCount();
    line["time"] = DateTime::UtcNow().ToRoundTripString();
    line["service"] = "design";
    line["id"] = std::string(id);
    _buffer += line.dump();
    _buffer += '\n';
    const int events = _attributePending ? 2 : 1;
    _attributePending = false;
    WriteOut(events);
}

void AnalyticsStandIn::WriteOut(int events) {
    if (!Open()) {
        // _disabled means no file was named, so those events are dropped without being counted;
        // after a failed open they are. The buffer is cleared either way so it cannot grow.
        if (!_disabled) _unwritten += events;
        _buffer.clear();
        return;
    }
    if (_buffer.empty()) return;
    const ssize_t n = ::write(_fd, _buffer.data(), _buffer.size());
    // A short write is not retried and the whole batch counts as unwritten: a pair adds 2 even if
    // its first line reached the file. Later failures are still counted but no longer logged.
    if (n != static_cast<ssize_t>(_buffer.size())) {
        _unwritten += events;
        if (!_writeErrorLogged) {
            _writeErrorLogged = true;
            Log::Errorf(TAG, "cannot write {}: {}", _openPath,
                        n < 0 ? std::strerror(errno) : "short write");
        }
    }
    _buffer.clear();
    _attributePending = false;
}

} // namespace platform
