// The event templates ("prefabs/events/pearl"): each file names its logic object, its tap box,
// its visual's model and skeleton and its tuning; read whole and checked before it is registered,
// so a broken file refuses the event with file and field instead of building half an object.
#pragma once

#include <string>

namespace platform {
class Template;
}

namespace EventPrefabs {

// The registered template of `resourcePath`, read once; null (with `error` set) when refused.
const platform::Template* Template(const std::string& resourcePath, std::string* error);

} // namespace EventPrefabs
