// The kinds of passage event. `None` is 1, not 0: when an event is requested it stands for "any
// kind", and authored content names the kinds by enumerator.
#pragma once

#include "platform/content_json.h"

#include <string_view>
#include <utility>
#include <vector>

enum class PassageEventType : int { None = 1, Click = 2, Pass = 3, Cloud = 4 };

template <>
struct platform::EnumNames<PassageEventType> {
    static const std::vector<std::pair<PassageEventType, std::string_view>>& All() {
        static const std::vector<std::pair<PassageEventType, std::string_view>> names = {
            {PassageEventType::None, "None"},
            {PassageEventType::Click, "Click"},
            {PassageEventType::Pass, "Pass"},
            {PassageEventType::Cloud, "Cloud"}};
        return names;
    }
};
