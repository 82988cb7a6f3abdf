// World label text storage and the registry of enabled labels.
#include "platform/world_label.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::vector<WorldLabel*>& Enabled() {
    static std::vector<WorldLabel*> all;
    return all;
}

} // namespace

void WorldLabel::SetText(std::string_view text) {
    std::size_t n = std::min(text.size(), MAX_TEXT);
    // Do not cut a UTF-8 sequence in half.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(_text.data(), text.data(), n);
    _text[n] = '\0';
    _length = n;
}

void WorldLabel::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void WorldLabel::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::span<WorldLabel* const> WorldLabel::All() {
    return Enabled();
}

} // namespace platform
