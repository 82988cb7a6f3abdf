// The analytics SDK seam: initialise with the application version, attribute events (a name
// with ordered attributes) and design events (an id). The stand-in writes JSON lines to a file
// (the game run names `<data folder>/analytics.jsonl` unless told otherwise); a port installs its
// own SDK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, std::string> value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize(const std::string& version) = 0;
    virtual bool IsInitialized() const = 0;
    // Null parameters: an event without attributes.
    virtual void AttributeEvent(std::string_view name, const AnalyticsParameters* parameters) = 0;
    virtual void DesignEvent(std::string_view id) = 0;
};

void SetAnalyticsSdk(AnalyticsSdk* sdk);
AnalyticsSdk& GetAnalyticsSdk();

// Appends JSON lines to a file opened with O_APPEND and mode 0600 at Initialize or at the first
// event. An attribute event is held until the design event that follows it, so each pair reaches
// the file in one write and a crash never leaves half of one.
class AnalyticsStandIn : public AnalyticsSdk {
public:
    // A file above this size at start-up becomes `<name>.1.jsonl`, keeping one old file.
    static constexpr long long ROTATE_BYTES = 1024 * 1024;

    static AnalyticsStandIn& Instance();

    // The file to append to; none (the default) writes nothing. The game run names
    // `<data folder>/analytics.jsonl` unless told otherwise.
    void SetFile(std::string path);
    const std::string& File() const { return _path; }
    // Closes the file and forgets the run (sequence, counts); the next event opens it again.
    void Reset();
    // Events that could not be written this run.
    int UnwrittenEvents() const { return _unwritten; }
    std::int64_t NextSequence() const { return _seq; }

    void Initialize(const std::string& version) override;
    bool IsInitialized() const override { return _initialized; }
    void AttributeEvent(std::string_view name, const AnalyticsParameters* parameters) override;
    void DesignEvent(std::string_view id) override;

    ~AnalyticsStandIn() override;

private:
    bool Open();
    void WriteOut(int events);

    std::string _path;
    std::string _openPath;
    int _fd = -1;
    bool _openFailed = false;
    bool _disabled = false;
    bool _initialized = false;
    bool _initWritten = false;
    std::string _version;
    std::int64_t _seq = 0;
    int _unwritten = 0;
    bool _writeErrorLogged = false;
    std::string _buffer;
    bool _attributePending = false;
};

} // namespace platform
