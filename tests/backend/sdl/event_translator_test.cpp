/*
 * Checks how SDL events become engine input and window requests. Small helpers build the events by
 * hand, so no window is opened. The tests pass them to a translator one at a time and then read
 * the Input it fills or the WindowRequest it returns. begin_frame on the Input separates frames
 * where a test needs earlier presses and movement cleared. Much of the care goes into SDL's
 * duplicates, where one touch or click arrives both as a finger and as a mouse event.
 */
#include "backend/sdl/event_translator.hpp"

#include <gtest/gtest.h>

#include <SDL_hints.h>

#include <cstring>

#include "backend/sdl/key_names.hpp"
#include "engine/input/input.hpp"

namespace {

using backend::sdl::EventTranslator;
using backend::sdl::WindowRequest;

// The `which` field tells a real mouse from SDL's imitation of one: SDL_TOUCH_MOUSEID marks events
// made from a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// The main minus and equals keys also carry the keypad's names, so an action bound to "[+]" works
// on keyboards without a keypad. The comparison covers order too: the key's own name comes first.
TEST(KeyNames, AreTheEnginesNames) {
    struct Case {
        SDL_Keycode key;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, {"escape"}},        {SDLK_RETURN, {"return"}},       {SDLK_BACKSPACE, {"backspace"}},
        {SDLK_a, {"a"}},                  {SDLK_F11, {"f11"}},             {SDLK_LSHIFT, {"left shift"}},
        {SDLK_SPACE, {"space"}},          {SDLK_UP, {"up"}},               {SDLK_KP_PLUS, {"[+]"}},
        {SDLK_KP_MINUS, {"[-]"}},         {SDLK_KP_5, {"[5]"}},            {SDLK_KP_ENTER, {"enter"}},
        {SDLK_MINUS, {"-", "[-]"}},       {SDLK_EQUALS, {"=", "[+]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(backend::sdl::key_names(c.key), c.names) << SDL_GetKeyName(c.key);
}

TEST(EventTranslator, TheLeftButtonIsThePointerInDrawablePixels) {
    EventTranslator translator;
    // A high-DPI window: 640×360 window units over 1280×720 pixels.
    translator.set_sizes(640, 360, 1280, 720);
    engine::Input input;
    translator.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50), input);
    EXPECT_TRUE(input.pointer_pressed());
    // The drawable is twice the window in both directions, so (100, 50) becomes (200, 100).
    EXPECT_EQ(input.pointer_position(), engine::vec2(200.0f, 100.0f));

    // Clears the press, so the release below is judged in a frame of its own.
    input.begin_frame();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 60;
    translator.translate(motion, input);
    translator.translate(mouse_button(SDL_MOUSEBUTTONUP, 120, 60), input);
    EXPECT_TRUE(input.pointer_released());
    EXPECT_FALSE(input.pointer_held());
    EXPECT_EQ(input.pointer_position(), engine::vec2(240.0f, 120.0f));

    input.begin_frame();
    translator.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), input);
    EXPECT_FALSE(input.pointer_pressed()) << "only the left button is the pointer";
}

TEST(EventTranslator, FingersAreTouchesAndASingleOneIsThePointer) {
    EventTranslator translator;
    translator.set_sizes(1280, 720, 1280, 720);
    engine::Input input;
    translator.translate(finger(SDL_FINGERDOWN, 9000, 0.5f, 0.25f), input);
    // SDL repeats the touch as a mouse event; taking it too would press twice.
    translator.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_TOUCH_MOUSEID), input);
    ASSERT_EQ(input.touch_count(), 1);
    // 0.5 × 1280 and 0.25 × 720.
    EXPECT_EQ(input.touch(0).position, engine::vec2(640.0f, 180.0f));
    EXPECT_TRUE(input.pointer_pressed());

    translator.translate(finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f), input);
    ASSERT_EQ(input.touch_count(), 2);
    // The test asks that the engine's ids differ, not that they equal SDL's 9000 and 77.
    EXPECT_NE(input.touch(0).id, input.touch(1).id);
    EXPECT_EQ(input.pointer_position(), engine::vec2(640.0f, 180.0f)) << "a second finger does not move the pointer";

    input.begin_frame();
    translator.translate(finger(SDL_FINGERMOTION, 9000, 0.5f, 0.5f), input);
    // The finger went from 0.25 to 0.5 of the height: 0.25 × 720 = 180 pixels.
    EXPECT_EQ(input.touch(0).delta, engine::vec2(0.0f, 180.0f));
    translator.translate(finger(SDL_FINGERUP, 9000, 0.5f, 0.5f), input);
    translator.translate(finger(SDL_FINGERUP, 77, 0.75f, 0.5f), input);
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_TRUE(input.pointer_released());
}

TEST(EventTranslator, AMouseThatActsAsAFingerIsTakenOnce) {
    // The hint is on only while the translator is constructed, so it has to be read there and
    // remembered. Clearing it straight afterwards keeps it from reaching other tests.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    EventTranslator translator;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, nullptr);
    translator.set_sizes(1280, 720, 1280, 720);
    engine::Input input;
    translator.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 640, 360), input);
    EXPECT_FALSE(input.pointer_pressed()) << "the button event repeats the finger";
    // SDL_MOUSE_TOUCHID marks a finger event that SDL made from the mouse. With the hint on, this
    // is the one that counts and the button event is dropped.
    translator.translate(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.5f, 0.5f), input);
    EXPECT_EQ(input.touch_count(), 1);
    EXPECT_TRUE(input.pointer_pressed());
}

TEST(EventTranslator, KeysTextAndWindowRequests) {
    EventTranslator translator;
    engine::Input input;
    EXPECT_EQ(translator.translate(key(SDLK_KP_PLUS), input), WindowRequest::none);
    // The second argument marks an automatic repeat. The plus key's repeat is dropped while
    // backspace's is kept, which gives three entries below from four events.
    EXPECT_EQ(translator.translate(key(SDLK_KP_PLUS, 1), input), WindowRequest::none);
    EXPECT_EQ(translator.translate(key(SDLK_BACKSPACE), input), WindowRequest::none);
    EXPECT_EQ(translator.translate(key(SDLK_BACKSPACE, 1), input), WindowRequest::none);
    EXPECT_EQ(input.keys_pressed(), (std::vector<std::string>{"[+]", "backspace", "backspace"}))
        << "a held key repeats only when it deletes";
    EXPECT_EQ(translator.translate(key(SDLK_F11), input), WindowRequest::toggle_fullscreen);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL passes typed text as UTF-8 in a small fixed array; these two letters take four bytes and
    // the terminator.
    std::strcpy(text.text.text, "ñá");
    translator.translate(text, input);
    EXPECT_EQ(input.text_typed(), "ñá");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.translate(quit, input), WindowRequest::quit);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user.
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(translator.translate(resized, input), WindowRequest::resized);
}

// Once the focus is gone, the button-up may go to another window, so the loss itself has to end
// the press. No sizes are set, since the position is not checked.
TEST(EventTranslator, LosingFocusReleasesAHeldPointer) {
    EventTranslator translator;
    engine::Input input;
    translator.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 5, 5), input);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.translate(lost, input);
    EXPECT_FALSE(input.pointer_held());
}

}  // namespace
