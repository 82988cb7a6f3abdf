// The error of a stream that does not decode: the byte offset where decoding stopped and why.
// The file store prefixes the file name when it logs it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Nrbf {

class NrbfError : public std::runtime_error {
public:
    NrbfError(std::size_t offset, const std::string& message);
    std::size_t Offset() const { return _offset; }
    const std::string& Message() const { return _message; }

private:
    std::size_t _offset;
    std::string _message;
};

} // namespace Nrbf

using Nrbf::NrbfError;
