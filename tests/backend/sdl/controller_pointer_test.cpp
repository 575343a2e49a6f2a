#include "backend/sdl/controller_pointer.hpp"

#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include "backend/sdl/event_translator.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"

namespace {

using backend::sdl::move_by_stick;
using engine::vec2;

const vec2 screen{1280.0f, 720.0f};

struct StickCase {
    const char* what;
    vec2 from;
    vec2 stick;
    float seconds;
    vec2 expected;
};

TEST(StickToPointer, DeadZoneSpeedCurveAndScreenEdges) {
    // Speed is measured in screen heights per second, so it is scaled by the height, 720, for
    // sideways movement too.
    const float full = backend::sdl::stick_full_speed * screen.y;  // pixels per second at full tilt
    // Tilt is rescaled so that the edge of the dead zone counts as 0 and full tilt as 1; the speed
    // then follows its square.
    const float half_tilt = (0.5f - backend::sdl::stick_dead_zone) / (1.0f - backend::sdl::stick_dead_zone);
    // Positions stop at the last pixel, 1279 by 719, not at the screen size. The last case passes
    // zero seconds, so its change comes from the clamping alone.
    const StickCase cases[] = {
        {"at rest", {640, 360}, {0, 0}, 1.0f, {640, 360}},
        {"inside the dead zone", {640, 360}, {0.15f, -0.12f}, 1.0f, {640, 360}},
        {"full right for a frame", {640, 360}, {1, 0}, engine::frame_time, {640 + full * engine::frame_time, 360}},
        {"half down grows with the square", {640, 100}, {0, 0.5f}, 0.25f, {640, 100 + full * half_tilt * half_tilt * 0.25f}},
        {"past full tilt is full tilt", {100, 360}, {0, -3.0f}, 0.1f, {100, 360 - full * 0.1f}},
        {"held left stops at the edge", {20, 360}, {-1, 0}, 1.0f, {0, 360}},
        {"held down right stops in the corner", {1200, 700}, {1, 1}, 2.0f, {1279, 719}},
        {"a pointer off the screen comes back on", {1500, -40}, {0.3f, 0.3f}, 0.0f, {1279, 0}},
    };
    for (const StickCase& c : cases) {
        const vec2 got = move_by_stick(c.from, c.stick, c.seconds, screen);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.what;
    }
}

SDL_Event axis(Uint8 which_axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which_axis;
    e.caxis.value = value;
    return e;
}

// Press and release differ in the event type alone; the button defaults to A, the south one.
SDL_Event button(Uint32 type, Uint8 which_button = SDL_CONTROLLER_BUTTON_A) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which_button;
    return e;
}

// The controller goes through the same translator as the mouse, so the engine sees one pointer.
class ControllerAsPointer : public testing::Test {
protected:
    // Window and drawable have the same size, so mouse coordinates reach the pointer unscaled.
    void SetUp() override { events.set_sizes(1280, 720, 1280, 720); }
    // Plays one frame. begin_frame must come first to drop the last frame's presses and releases,
    // and advance comes last so it sees this frame's tilt. It runs for an empty list too, which is
    // how a stick held still keeps moving the pointer without new events.
    void frame(std::initializer_list<SDL_Event> list) {
        input.begin_frame();
        for (const SDL_Event& e : list) events.translate(e, input);
        events.controller().advance(input, engine::frame_time, events.pixels());
    }
    backend::sdl::EventTranslator events;
    engine::Input input;
};

TEST_F(ControllerAsPointer, StickMovesTheMousesPointerAndTheSouthButtonDragsAndFires) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 300;
    frame({motion});
    EXPECT_FALSE(events.controller().in_use());

    // 32767 is the largest Sint16, so this is full tilt to the right.
    frame({axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    EXPECT_GT(input.pointer_position().x, 400.0f);  // from where the mouse left it
    EXPECT_FLOAT_EQ(input.pointer_position().y, 300.0f);
    EXPECT_TRUE(events.controller().in_use());

    // The stick is centred in the same frame as the press, so the later upward move is measured
    // from a pointer at rest.
    frame({axis(SDL_CONTROLLER_AXIS_LEFTX, 0), button(SDL_CONTROLLERBUTTONDOWN)});
    EXPECT_TRUE(input.pointer_pressed());
    const vec2 pressed_at = input.pointer_position();
    // SDL reports a stick pushed up as negative, and pointer y grows downwards, so up means a
    // smaller y.
    frame({axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)});
    EXPECT_TRUE(input.pointer_held());
    EXPECT_LT(input.pointer_position().y, pressed_at.y);  // dragged up while held
    frame({axis(SDL_CONTROLLER_AXIS_LEFTY, 0), button(SDL_CONTROLLERBUTTONUP)});
    EXPECT_TRUE(input.pointer_released());
    EXPECT_FALSE(input.pointer_held());

    // Other buttons press nothing; the mouse takes the pointer back by moving.
    frame({button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_FALSE(input.pointer_pressed());
    frame({motion});
    EXPECT_FALSE(events.controller().in_use());
}

// The stick is still tilted and the button still down when the controller goes. No centring or
// button-up event is sent here, so the removal itself has to clear both.
TEST_F(ControllerAsPointer, UnpluggedWhileHeldReleasesAndStopsMoving) {
    frame({axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), button(SDL_CONTROLLERBUTTONDOWN)});
    ASSERT_TRUE(input.pointer_held());
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    frame({removed});
    EXPECT_TRUE(input.pointer_released());
    const vec2 left_at = input.pointer_position();
    // A frame without events would still move the pointer if any tilt were left over.
    frame({});
    EXPECT_EQ(input.pointer_position(), left_at);
    EXPECT_FALSE(events.controller().in_use());
}

// Of the buttons tried, A counts and X does not; stick movement is not a press either.
TEST_F(ControllerAsPointer, PressesAndReleasesEndTheFramesEvents) {
    EXPECT_TRUE(events.is_press_or_release(button(SDL_CONTROLLERBUTTONDOWN)));
    EXPECT_TRUE(events.is_press_or_release(button(SDL_CONTROLLERBUTTONUP)));
    EXPECT_FALSE(events.is_press_or_release(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X)));
    EXPECT_FALSE(events.is_press_or_release(axis(SDL_CONTROLLER_AXIS_LEFTX, 100)));
}

}  // namespace
