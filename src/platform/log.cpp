// Formatting and sinks of the debug log.
#include "platform/log.h"

#include <cstdio>

namespace platform {
namespace {
// Turns each message into a single escaped line, hands it to the active captures, then prints it
// to stderr unless quiet. The four globals are the shared state; captures form a linked stack
// whose top is gCapture. Nothing here locks them, so calls must not overlap across threads.
std::int64_t gFrame = 0;
bool gQuiet = false;
std::int64_t gErrors = 0;
LogCapture* gCapture = nullptr;

char LevelLetter(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return 'I';
    case LogLevel::Warning:
        return 'W';
    case LogLevel::Error:
        return 'E';
    }
    return '?';
}
} // namespace

std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so bytes from 0x80 up don't turn negative and index before HEX: 0xe9 gives
        // digits 14 and 9, hence \xe9.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c >= 0x7f) {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
        } else {
            out += ch;
        }
    }
    return out;
}

namespace Log {

void Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (level == LogLevel::Error) ++gErrors;
    std::string line;
    line.reserve(tag.size() + message.size() + 24);
    line += LevelLetter(level);
    line += ' ';
    line += std::to_string(gFrame);
    line += ' ';
    line += tag;
    line += ": ";
    line += EscapeForLog(message);
    // Runs before the newline is added, so captured lines lack it, and outside the quiet check.
    for (LogCapture* c = gCapture; c != nullptr; c = c->Outer()) c->Append(line);
    if (!gQuiet) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void SetFrame(std::int64_t frame) {
    gFrame = frame;
}
std::int64_t Frame() {
    return gFrame;
}
void SetQuiet(bool quiet) {
    gQuiet = quiet;
}
std::int64_t ErrorCount() {
    return gErrors;
}

void ResetErrorCount() {
    gErrors = 0;
}

} // namespace Log

LogCapture::LogCapture() : _outer(gCapture) {
    gCapture = this;
}
LogCapture::~LogCapture() {
    // Restores the previous top, so captures must be destroyed in reverse order of construction.
    gCapture = _outer;
}

bool LogCapture::Contains(std::string_view needle) const {
    return Count(needle) > 0;
}

std::size_t LogCapture::Count(std::string_view needle) const {
    std::size_t n = 0;
    for (const auto& l : _lines) {
        // Counts matching lines, not occurrences: two hits in one line add 1.
        if (l.find(needle) != std::string::npos) ++n;
    }
    return n;
}

} // namespace platform
