#include "backend/sdl/draw_policy.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using backend::sdl::DrawPolicy;
using backend::sdl::WindowChange;

constexpr double frame = 1.0 / 60.0;

/// How many of `frames` logic frames, one every sixtieth of a second, get drawn.
int drawn_of(DrawPolicy& policy, int frames, double from = 0.0) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += policy.draw_now(from + i * frame) ? 1 : 0;
    return drawn;
}

TEST(DrawPolicy, DrawsEveryFrameInFocusHalfWithoutAndNoneOutOfSight) {
    struct Case {
        const char* name;
        std::vector<WindowChange> changes;
        int drawn_of_60;
    };
    const Case cases[] = {
        {"in focus", {}, 60},
        {"focus lost", {WindowChange::focus_lost}, 30},
        {"focus back", {WindowChange::focus_lost, WindowChange::focus_gained}, 60},
        {"hidden", {WindowChange::hidden}, 0},
        {"hidden without the focus", {WindowChange::focus_lost, WindowChange::hidden}, 0},
        {"shown again", {WindowChange::hidden, WindowChange::shown}, 60},
    };
    for (const Case& c : cases) {
        DrawPolicy policy;
        for (WindowChange change : c.changes) policy.change(change);
        EXPECT_EQ(drawn_of(policy, 60), c.drawn_of_60) << c.name;
    }
}

TEST(DrawPolicy, GoingOutOfSightIsToldOnceAndAgainOnlyAfterComingBack) {
    DrawPolicy policy;
    EXPECT_FALSE(policy.take_backgrounded());
    policy.change(WindowChange::hidden);
    policy.change(WindowChange::hidden);  // minimised, then hidden: one going away
    EXPECT_TRUE(policy.take_backgrounded());
    EXPECT_FALSE(policy.take_backgrounded());
    policy.change(WindowChange::shown);
    EXPECT_FALSE(policy.take_backgrounded());
    policy.change(WindowChange::hidden);
    EXPECT_TRUE(policy.take_backgrounded());
}

}  // namespace
