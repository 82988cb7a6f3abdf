// The debug log: one plain line per message on stderr, "<I|W|E> <frame> <tag>: <message>",
// no timestamps (so seeded headless runs give identical logs), embedded newlines escaped as \n
// and every other byte outside printable ASCII as \xNN, so text read from a file can never
// drive the terminal.
// Tests install a Capture to read what was logged.
#pragma once

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// `text` with \n and \r written as such and every other byte outside printable ASCII as \xNN
// (ESC becomes \x1b). For messages that quote file content and reach a terminal.
std::string EscapeForLog(std::string_view text);

namespace Log {

void Write(LogLevel level, std::string_view tag, std::string_view message);

inline void Info(std::string_view tag, std::string_view message) {
    Write(LogLevel::Info, tag, message);
}
inline void Warning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, tag, message);
}
inline void Error(std::string_view tag, std::string_view message) {
    Write(LogLevel::Error, tag, message);
}

template <class... A>
void Infof(std::string_view tag, fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Info, tag, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Warningf(std::string_view tag, fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Warning, tag, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Errorf(std::string_view tag, fmt::format_string<A...> f, A&&... args) {
    Write(LogLevel::Error, tag, fmt::format(f, std::forward<A>(args)...));
}

// The frame number printed in each line; the engine sets it at the start of every frame.
void SetFrame(std::int64_t frame);
std::int64_t Frame();

// Stops lines reaching stderr (benchmarks, noisy tests). Captures still see them.
void SetQuiet(bool quiet);

// Number of Error lines written since start; the headless runner reports it.
std::int64_t ErrorCount();
// Starts the count again (each test case counts its own errors).
void ResetErrorCount();

} // namespace Log

// While alive, records every formatted line (without the trailing newline). Nests: the
// innermost capture and every outer one see each line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view needle) const;
    std::size_t Count(std::string_view needle) const;
    void Clear() { _lines.clear(); }

    // Implementation detail of the log.
    void Append(std::string_view line) { _lines.emplace_back(line); }
    LogCapture* Outer() const { return _outer; }

private:
    std::vector<std::string> _lines;
    LogCapture* _outer = nullptr;
};

} // namespace platform
