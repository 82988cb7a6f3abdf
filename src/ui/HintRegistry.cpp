// The registry of tutorial hands.
#include "ui/HintRegistry.h"

#include <algorithm>
#include <vector>

namespace Quavelo {
namespace {
// Keeps the hands in registration order in one list, created on first use. The pointers are not
// owned, so a hand must remove itself before it is destroyed.
std::vector<IHint*>& Hints() {
    static std::vector<IHint*> hints;
    return hints;
}
} // namespace

void HintRegistry::Add(IHint* hint) {
    auto& h = Hints();
    // A hand added twice is kept once and keeps its earlier place.
    if (std::find(h.begin(), h.end(), hint) == h.end()) h.push_back(hint);
}

void HintRegistry::Remove(IHint* hint) {
    auto& h = Hints();
    h.erase(std::remove(h.begin(), h.end(), hint), h.end());
}

std::optional<platform::Vector2> HintRegistry::Drawn() {
    for (IHint* hint : Hints())
        if (auto at = hint->HintTarget()) return at;
    return std::nullopt;
}

std::optional<platform::Vector2> HintRegistry::Drawn(std::string_view name) {
    // A hand with the right name that is not drawn does not end the search; a later one with that
    // name may answer.
    for (IHint* hint : Hints())
        if (hint->HintName() == name)
            if (auto at = hint->HintTarget()) return at;
    return std::nullopt;
}

std::size_t HintRegistry::Count() {
    return Hints().size();
}

} // namespace Quavelo
