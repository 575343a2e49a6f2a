// The player's text size: texts grow by it as far as their widget has room, never below the
// size they were designed at.
#include <gtest/gtest.h>

#include "engine/widgets/text_fit.hpp"

namespace {

TEST(TextFit, GrowsByTheChosenSizeAsFarAsTheWidgetHasRoom) {
    struct Case {
        float scale;
        engine::vec2 extent;  // at the designed line height of 20
        engine::vec2 room;
        float expected;
    };
    const Case cases[] = {
        {1.0f, {100, 20}, {400, 40}, 20.0f},    // designed size
        {1.25f, {100, 20}, {400, 40}, 25.0f},   // room enough: the whole step
        {1.5f, {100, 20}, {400, 40}, 30.0f},
        {1.5f, {300, 20}, {400, 40}, 80.0f / 3.0f},  // the width stops it
        {1.5f, {100, 30}, {400, 40}, 80.0f / 3.0f},  // three short lines: the height stops it
        {1.5f, {500, 20}, {400, 40}, 20.0f},    // too wide already: never smaller than designed
        {1.5f, {0, 0}, {0, 0}, 30.0f},          // nothing to measure
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::fitted_line_height(20.0f, c.scale, c.extent, c.room), c.expected)
            << c.scale << " " << c.extent.x << "x" << c.extent.y;
}

}  // namespace
