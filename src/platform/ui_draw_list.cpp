// The registry through which the renderer finds the UI's draw lists and sprite page.
#include "platform/ui_draw_list.h"

#include <algorithm>

namespace platform {
namespace {

// Holds bare pointers to draw lists and a sprite page owned elsewhere, in one process-wide record
// through which the UI and the renderer meet.
struct Registry {
    std::vector<const UiDrawList*> lists;
    const UiSpritePage* spritePage = nullptr;
    bool drawn = false;
};

// Built on the first call, so registering works even during static initialisation.
Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

void UiDrawLists::Register(const UiDrawList* list) {
    auto& lists = State().lists;
    // A second entry would hand the same list out twice.
    if (list == nullptr || std::find(lists.begin(), lists.end(), list) != lists.end()) return;
    lists.push_back(list);
}

void UiDrawLists::Unregister(const UiDrawList* list) {
    auto& lists = State().lists;
    lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
}

std::span<const UiDrawList* const> UiDrawLists::All() {
    // A view into the live vector: registering or unregistering a list while walking it can
    // invalidate it.
    return State().lists;
}

void UiDrawLists::SetSpritePage(const UiSpritePage* page) {
    State().spritePage = page;
}

const UiSpritePage* UiDrawLists::SpritePage() {
    return State().spritePage;
}

void UiDrawLists::SetDrawn(bool drawn) {
    State().drawn = drawn;
}

bool UiDrawLists::IsDrawn() {
    return State().drawn;
}

void UiDrawLists::Reset() {
    State().lists.clear();
    State().spritePage = nullptr;
}

} // namespace platform
