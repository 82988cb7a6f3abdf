// Thrown by Save when the file could not be written: the path and the OS error, so the caller
// can log it and decide whether to try again.
#pragma once

#include <stdexcept>
#include <string>

class SaveError : public std::runtime_error {
public:
    SaveError(std::string path, int error, const std::string& message)
        : std::runtime_error(message), _path(std::move(path)), _error(error) {}
    const std::string& Path() const { return _path; }
    int Errno() const { return _error; }

private:
    std::string _path;
    int _error;
};
