// How far authored and saved levels and counts may go. Every check that walks levels or counts
// stops at these, so a hostile or mistyped number (2147483647) is refused at once instead of
// being iterated.
#pragma once

namespace LevelBounds {

// The longest authored upgrade line (vehicle, crew, lighthouse, passage-wide) has 60 levels;
// a thousand leaves room for much longer lines and keeps a full walk of one line instant.
constexpr int MAX_UPGRADE_LEVEL = 1000;

// Lists a record or an asset holds (passages, vehicles, crew, houses): a handful each in play.
constexpr int MAX_LIST_COUNT = 10'000;

} // namespace LevelBounds
