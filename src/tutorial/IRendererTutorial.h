// What the one-hand-at-a-time rule needs from a tutorial highlight: a switch for its drawing and
// whether it steps back for any other highlight.
#pragma once

namespace Quavelo {

class IRendererTutorial {
public:
    virtual ~IRendererTutorial() = default;
    virtual void EnableRenderer(bool enabled) = 0;
    // The recurring level-up hand comes back with every level; it must never hide a hint.
    virtual bool YieldsToOthers() const { return false; }
};

} // namespace Quavelo
