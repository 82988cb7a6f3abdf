// One tutorial hand at a time.
#include "tutorial/TutorialRenderOrderController.h"

#include "tutorial/TutorialEvents.h"

#include <algorithm>

namespace Quavelo {

void TutorialRenderOrderController::OnEnable() {
    // A repeated enable must not reach the clear below, which would forget the hands already
    // registered.
    if (_listening) return;
    // Room for every hand the game places, so registering never allocates in a frame.
    _rendererController.clear();
    _rendererController.reserve(16);
    _current = nullptr;
    TutorialEvents::OnRenderTutorial.Add(this, &TutorialRenderOrderController::OnRenderTutorial);
    _listening = true;
}

void TutorialRenderOrderController::OnDisable() {
    if (!_listening) return;
    _listening = false;
    // Unsubscribes before walking the list, so no registration can change the vector during the
    // loop.
    TutorialEvents::OnRenderTutorial.Remove(this, &TutorialRenderOrderController::OnRenderTutorial);
    // Without the rule every hand draws for itself again.
    for (IRendererTutorial* renderer : _rendererController) renderer->EnableRenderer(true);
    _rendererController.clear();
    _current = nullptr;
}

void TutorialRenderOrderController::OnRenderTutorial(IRendererTutorial* const& renderer,
                                                     const bool& registered) {
    // The list holds plain pointers it does not own, so a hand has to unregister before it is
    // destroyed. A repeated registration keeps its old place and does not make the hand the
    // latest.
    if (renderer == nullptr) return;
    auto at = std::find(_rendererController.begin(), _rendererController.end(), renderer);
    if (registered) {
        if (at != _rendererController.end()) return;
        _rendererController.push_back(renderer);
    } else {
        if (at == _rendererController.end()) return;
        _rendererController.erase(at);
        if (_current == renderer) _current = nullptr;
    }
    Apply();
}

// Searches from the newest registration back for a hand that does not yield. With A, B and a
// yielding C registered in that order, B wins; once A and B are gone, C is drawn through the
// fallback to the last entry. An empty list leaves no winner.
void TutorialRenderOrderController::Apply() {
    IRendererTutorial* winner = nullptr;
    for (auto it = _rendererController.rbegin(); it != _rendererController.rend(); ++it) {
        if (!(*it)->YieldsToOthers()) {
            winner = *it;
            break;
        }
    }
    if (winner == nullptr && !_rendererController.empty()) winner = _rendererController.back();
    _current = winner;
    // Each registered hand is told its state on every change, which turns the previous winner off
    // as the new one comes on.
    for (IRendererTutorial* renderer : _rendererController)
        renderer->EnableRenderer(renderer == winner);
}

} // namespace Quavelo
