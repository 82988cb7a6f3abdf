// World labels near a screen edge: a price tag whose anchor is on the screen slides in from
// the edge it would cross, one over another passage (anchor off the screen) stays put, and a
// centred tag is not moved at all.
#include "platform/world_label.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;
using platform::Vector2;
using platform::WorldLabel;

TEST(WorldLabelFit, TagsStayInsideTheSafeArea) {
    const Rect safe{0.0f, 100.0f, 1080.0f, 1720.0f}; // a gesture bar below, a notch above
    struct Case {
        const char* what;
        Vector2 anchor;
        float width;
        Vector2 corner;
    };
    for (const Case c : {
             Case{"centred", {540, 900}, 200, {440, 880}},
             Case{"over the right edge", {1040, 900}, 200, {870, 880}},
             Case{"over the left edge", {30, 900}, 200, {10, 880}},
             Case{"under the notch", {540, 1815}, 200, {440, 1770}},
             Case{"over the gesture bar", {540, 105}, 200, {440, 110}},
             Case{"wider than the screen starts at the left", {540, 900}, 1200, {10, 880}},
             Case{"another passage's tag", {1800, 900}, 200, {1700, 880}},
         }) {
        SCOPED_TRACE(c.what);
        const Vector2 corner = WorldLabel::FitOnScreen(c.anchor, c.width, 40.0f, safe, 10.0f);
        EXPECT_FLOAT_EQ(corner.x, c.corner.x);
        EXPECT_FLOAT_EQ(corner.y, c.corner.y);
    }
}

} // namespace
