// Outcome of an operation that can fail on outside input (a file, a save, content): success, or
// a message that names the file, field or offset. The caller logs it with context.
#pragma once

#include <string>
#include <utility>

namespace platform {

class [[nodiscard]] Result {
public:
    static Result Ok() { return Result(); }
    static Result Fail(std::string message) { return Result(std::move(message)); }

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& error() const { return _error; }

private:
    Result() = default;
    explicit Result(std::string message) : _ok(false), _error(std::move(message)) {}
    bool _ok = true;
    std::string _error;
};

} // namespace platform
