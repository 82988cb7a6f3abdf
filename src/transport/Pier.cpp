// Enumerator names of pier types as the passage templates write them.
#include "transport/Pier.h"

const std::vector<std::pair<Pier::PierType, std::string_view>>&
platform::EnumNames<Pier::PierType>::All() {
    static const std::vector<std::pair<Pier::PierType, std::string_view>> names = {
        {Pier::PierType::None, "None"},
        {Pier::PierType::Recieve, "Recieve"},
        {Pier::PierType::Release, "Release"},
        {Pier::PierType::Universal, "Universal"},
    };
    return names;
}
