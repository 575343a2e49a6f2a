/*
 * Turns what happens in the game into analytics events, built as plain data before anything is
 * sent. The scene's name is first mapped to a Screen, which picks the parameters at the head of
 * the list; the scene-start, match-end and click builders then choose the event names and append
 * what is their own. Nothing here keeps state, and only send_events() touches the client, so the
 * builders' results can be compared directly.
 */
#include "game/analytics/analytics_events.hpp"

namespace game {

namespace names = platform::analytics_names;
using Parameters = std::vector<platform::AnalyticsParameter>;

namespace {

enum class Screen { tutorial, menu, creator, battle, other };

// Names must match exactly, case included. Any other scene becomes Screen::other, whose events are
// still built but carry no parameters.
Screen screen_of(std::string_view scene) {
    if (scene == "Tutorial") return Screen::tutorial;
    if (scene == "Menu - Main") return Screen::menu;
    if (scene == "Level - Creator") return Screen::creator;
    if (scene == "Level - Generic") return Screen::battle;
    return Screen::other;
}

platform::AnalyticsParameter text(const char* name, std::string value) { return {name, std::move(value)}; }
platform::AnalyticsParameter number(const char* name, std::int64_t value) { return {name, value}; }

// Screen class and name, and for the battle scene the mode code: the head of every list.
// Empty for scenes that report no screen.
Parameters screen_parameters(Screen screen, std::int32_t actual_level) {
    switch (screen) {
        case Screen::tutorial:
            return {text(names::parameter_screen_class, "Battle"), text(names::parameter_screen_name, "Tutorial")};
        case Screen::menu:
            return {text(names::parameter_screen_class, "Menu"), text(names::parameter_screen_name, "Menu - Main")};
        case Screen::creator:
            return {text(names::parameter_screen_class, "Creator"),
                    text(names::parameter_screen_name, "Level - Creator")};
        case Screen::battle:
            // The level goes out as the raw code beside its label: code 3 gives "Mission" and 3,
            // while code 0 gives an empty screen name and 0.
            return {text(names::parameter_screen_class, "Battle"),
                    text(names::parameter_screen_name, mode_label(actual_level)),
                    number(names::parameter_level, actual_level)};
        case Screen::other: break;
    }
    return {};
}

}  // namespace

std::string mode_label(std::int32_t actual_level) {
    // 0 and codes below -2 pass all three tests and get the empty label.
    if (actual_level == -2) return "2 Players";
    if (actual_level == -1) return "1 Player";
    if (actual_level >= 1) return "Mission";
    return {};
}

std::vector<AnalyticsEvent> scene_start_events(std::string_view scene, std::int32_t actual_level) {
    const Screen screen = screen_of(scene);
    Parameters parameters = screen_parameters(screen, actual_level);
    // Every screen but the tutorial counts as a level start, the menu and the creator included.
    // Both events carry the same parameters.
    const char* second = screen == Screen::tutorial ? names::event_tutorial_begin : names::event_level_start;
    return {{names::event_screen_view, parameters}, {second, parameters}};
}

std::vector<AnalyticsEvent> match_end_events(std::string_view scene, std::int32_t actual_level, bool result,
                                             std::int32_t score) {
    const Screen screen = screen_of(scene);
    Parameters parameters = screen_parameters(screen, actual_level);
    // Only battles report how they went; the menu and the creator report their screen alone.
    if (screen == Screen::tutorial || screen == Screen::battle) {
        // Success travels as the text "true" or "false", the score as a number.
        parameters.push_back(text(names::parameter_success, result ? "true" : "false"));
        parameters.push_back(number(names::parameter_score, score));
    }
    // Outside the tutorial and battles the level-end event still goes out, without success and
    // score.
    const char* event = screen == Screen::tutorial ? names::event_tutorial_complete : names::event_level_end;
    return {{event, std::move(parameters)}};
}

std::vector<AnalyticsEvent> click_events(std::string_view scene, std::int32_t actual_level, const std::string& value) {
    const Screen screen = screen_of(scene);
    Parameters parameters = screen_parameters(screen, actual_level);
    // On an unknown scene the pressed button's value is dropped too, so "Click" goes out with an
    // empty list.
    if (screen != Screen::other) parameters.push_back(text(names::parameter_value, value));
    return {{"Click", std::move(parameters)}};
}

void send_events(platform::AnalyticsClient& client, const std::vector<AnalyticsEvent>& events) {
    for (const AnalyticsEvent& event : events) client.log_event(event.name, event.parameters);
}

}  // namespace game
