// The union allow-list of the root types registered by RootCodec. Registration runs during
// static initialisation; the list is built at the first decode, after every root has registered.
#include "core/saves/RecordCodec.h"

#include <vector>

namespace Saves {
namespace {
std::vector<void (*)(NrbfAllowList&)>& Roots() {
    static std::vector<void (*)(NrbfAllowList&)> roots;
    return roots;
}
} // namespace

void RegisterRootAllowList(void (*allow)(NrbfAllowList&)) {
    Roots().push_back(allow);
}

const NrbfAllowList& SchemaAllowList() {
    static const NrbfAllowList allow = [] {
        NrbfAllowList a;
        for (auto* add : Roots()) add(a);
        return a;
    }();
    return allow;
}

} // namespace Saves
