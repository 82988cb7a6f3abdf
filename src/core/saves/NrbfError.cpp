// Formats a decoding error as "offset 0x1f3: message".
#include "core/saves/NrbfError.h"

#include <fmt/format.h>

namespace Nrbf {

NrbfError::NrbfError(std::size_t offset, const std::string& message)
    : std::runtime_error(fmt::format("offset {:#x}: {}", offset, message)),
      _offset(offset),
      _message(message) {}

} // namespace Nrbf
