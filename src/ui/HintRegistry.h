// Where the tutorial's pointing hands are, for scripted input: each hand registers itself with
// its tutorial's name and answers where it points while it is drawn. The tutorial fills it; the
// script reads it, so input never needs the tutorial's types.
#pragma once

#include "platform/math.h"

#include <optional>
#include <string_view>

namespace Quavelo {

class IHint {
public:
    virtual ~IHint() = default;
    // The tutorial the hand serves (its member name).
    virtual std::string_view HintName() const = 0;
    // The target's centre in device pixels while the hand is drawn; none otherwise.
    virtual std::optional<platform::Vector2> HintTarget() const = 0;
};

class HintRegistry {
public:
    static void Add(IHint* hint);
    static void Remove(IHint* hint);
    // The one hand drawn now (the first registered when several are); none when none is.
    static std::optional<platform::Vector2> Drawn();
    // That tutorial's hand, when it is drawn now.
    static std::optional<platform::Vector2> Drawn(std::string_view name);
    static std::size_t Count();
};

} // namespace Quavelo
