/*
 * Checks how elapsed seconds become whole logic frames of a sixtieth of a second. Each call to
 * advance adds its time to what earlier calls left over and returns the number of frames now due,
 * so the order of calls matters. Bad clock readings, long stalls and frames made due by hand are
 * covered too.
 */
#include "backend/sdl/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using backend::sdl::FramePacer;

constexpr double frame = 1.0 / 60.0;

TEST(FramePacer, RunsOneLogicFramePerSixtiethOfASecond) {
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        std::vector<int> due;
    };
    const Case cases[] = {
        {"display at 60 Hz", {frame, frame, frame}, {1, 1, 1}},
        {"display at 120 Hz", {frame / 2, frame / 2, frame / 2, frame / 2}, {0, 1, 0, 1}},
        {"display at 30 Hz", {2 * frame, 2 * frame}, {2, 2}},
        {"a clock that jumps back adds nothing", {-1.0, frame}, {0, 1}},
        {"not a number adds nothing", {std::numeric_limits<double>::quiet_NaN(), frame}, {0, 1}},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        for (std::size_t i = 0; i < c.elapsed.size(); ++i)
            // A hair more than the frame, as a real clock gives, so rounding never drops one.
            EXPECT_EQ(pacer.advance(c.elapsed[i] * 1.0000001), c.due[i]) << c.name << ", call " << i;
    }
}

TEST(FramePacer, AStallCatchesUpAFewFramesAndDropsTheRest) {
    FramePacer pacer(frame, 4);
    // Two seconds hold 120 frames, but the limit of 4 given to the constructor caps the answer.
    EXPECT_EQ(pacer.advance(2.0), 4);
    // The rest of the two seconds is forgotten, not run later.
    EXPECT_EQ(pacer.advance(0.0), 0);
    EXPECT_GT(pacer.until_next(), 0.0);
    EXPECT_LE(pacer.until_next(), frame);
    EXPECT_EQ(pacer.advance(frame * 1.0000001), 1);
    EXPECT_EQ(pacer.advance(1e300), 4);
    // Infinity counts as no time at all, whereas the huge but finite 1e300 fills the cap.
    EXPECT_EQ(pacer.advance(std::numeric_limits<double>::infinity()), 0);
}

TEST(FramePacer, AFrameMadeDueRunsAtOnceAndOnlyOne) {
    FramePacer pacer;
    EXPECT_EQ(pacer.advance(frame / 4), 0);
    pacer.make_due();
    pacer.make_due();
    EXPECT_EQ(pacer.advance(0.0), 1);
    EXPECT_EQ(pacer.advance(0.0), 0);
}

}  // namespace
