/*
 * Checks when a window's frames get drawn and which one-time notices the policy hands out. The
 * rate tests put a fresh policy into some state, ask it about sixty logic frames and count the
 * ones drawn. The other two send window changes and read the take_ calls, which give their answer
 * once and then reset.
 */
#include "backend/sdl/draw_policy.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using backend::sdl::DrawPolicy;
using backend::sdl::WindowChange;

constexpr double frame = 1.0 / 60.0;

/// How many of `frames` logic frames, one every sixtieth of a second, get drawn.
int drawn_of(DrawPolicy& policy, int frames, double from = 0.0, double calm_rate = 0.0) {
    int drawn = 0;
    // The time is worked out from the index rather than summed up, so rounding errors do not pile
    // up. The policy is asked once per frame, in time order.
    for (int i = 0; i < frames; ++i) drawn += policy.draw_now(from + i * frame, calm_rate) ? 1 : 0;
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
        // Changes apply in order, and being hidden outweighs the focus: without the focus 30
        // frames are drawn, hidden as well none.
        for (WindowChange change : c.changes) policy.change(change);
        EXPECT_EQ(drawn_of(policy, 60), c.drawn_of_60) << c.name;
    }
}

// Two limits meet here: the calm rate once the player has been idle, and half rate without the
// focus. The slower one wins, so calm 20 without the focus draws 20. Acting lifts the calm limit
// alone, which leaves 30. An action at 9.0 is already too old for the second that begins at 10.0.
TEST(DrawPolicy, ACalmSceneLeftAloneDrawsAtItsCalmRateAndAtFullRateOnceThePlayerActs) {
    struct Case {
        const char* name;
        double calm_rate;
        bool focused;
        double acted_at;  // seconds; the second drawn is the one from 10 s
        int drawn_of_60;
    };
    const Case cases[] = {
        {"no calm rate", 0.0, true, 0.0, 60},
        {"left alone", 30.0, true, 0.0, 30},
        {"left alone, a slower calm rate", 20.0, true, 0.0, 20},
        {"acted as the second began", 30.0, true, 10.0, 60},
        {"acted a second before", 30.0, true, 9.0, 30},
        {"left alone without the focus: the slower of the two", 20.0, false, 0.0, 20},
        {"acting without the focus", 20.0, false, 10.0, 30},
    };
    for (const Case& c : cases) {
        DrawPolicy policy;
        if (!c.focused) policy.change(WindowChange::focus_lost);
        policy.player_acted(c.acted_at);
        EXPECT_EQ(drawn_of(policy, 60, 10.0, c.calm_rate), c.drawn_of_60) << c.name;
    }
}

TEST(DrawPolicy, GoingOutOfSightIsToldOnceAndAgainOnlyAfterComingBack) {
    DrawPolicy policy;
    EXPECT_FALSE(policy.take_backgrounded());
    policy.change(WindowChange::hidden);
    policy.change(WindowChange::hidden);  // minimised, then hidden: one going away
    EXPECT_TRUE(policy.take_backgrounded());
    EXPECT_FALSE(policy.take_backgrounded());
    // Coming back gives no notice of its own, but it arms the next one.
    policy.change(WindowChange::shown);
    EXPECT_FALSE(policy.take_backgrounded());
    policy.change(WindowChange::hidden);
    EXPECT_TRUE(policy.take_backgrounded());
}

TEST(DrawPolicy, AWindowShownOrUncoveredAsksOnceForAWholeFrame) {
    DrawPolicy policy;
    EXPECT_FALSE(policy.take_exposed()) << "nothing happened to the window";
    policy.change(WindowChange::focus_lost);
    EXPECT_FALSE(policy.take_exposed()) << "losing the focus covers nothing";
    policy.change(WindowChange::hidden);
    // Being shown after being hidden is what asks for the whole frame; the focus change above did
    // not.
    policy.change(WindowChange::shown);
    EXPECT_TRUE(policy.take_exposed());
    EXPECT_FALSE(policy.take_exposed()) << "once";
}

}  // namespace
