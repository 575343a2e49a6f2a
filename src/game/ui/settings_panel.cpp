/*
 * Turns a row's name into a change of one preference, has the application manager put it to work,
 * and redraws the rows. Step and Slide both pick the member by comparing names, write it straight
 * into the manager's preferences, and finish with Show_Values, so the screen shows what is stored
 * rather than what was asked for. Without an application manager these calls do nothing.
 */
#include "game/ui/settings_panel.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {

namespace {

constexpr std::array<std::string_view, 3> languages{"system", "en", "es"};
constexpr std::array<int, 3> text_sizes{100, 125, 150};

// The entry `direction` steps on from `current` in a short list, wrapping round.
template <class T, std::size_t N>
T cycle(const std::array<T, N>& list, const T& current, int direction) {
    // A value missing from the list counts as entry 0, so a stored text size of 110 steps on to
    // 125 and back to 150.
    const auto at = std::find(list.begin(), list.end(), current);
    const int index = at == list.end() ? 0 : static_cast<int>(at - list.begin());
    const int n = static_cast<int>(N);
    // The remainder of a negative number is negative in C++, hence the added n: from entry 0 with
    // direction -1, -1 % 3 is -1, plus 3 is 2, the last entry.
    return list[static_cast<std::size_t>(((index + direction) % n + n) % n)];
}

std::string percent_text(int value) { return std::to_string(value) + " %"; }
std::string switch_text(bool on) { return LocalizationManager::text(on ? "Setting_On" : "Setting_Off"); }

// Language names are written in their own language and so are not looked up; "system" and unknown
// values share the translated text, matching cycle, which also takes an unknown value for the
// first entry.
std::string language_text(const std::string& language) {
    if (language == "en") return "English";
    if (language == "es") return "Español";
    return LocalizationManager::text("Language_System");
}

}  // namespace

void SettingsPanel::Step(const std::string& setting, int direction) {
    AppManager* app = AppManager::instance;
    if (app == nullptr) return;
    PlayerPreferences& p = app->preferences.values;
    // The view that comes back points at a literal in `languages`, not into p.Language, so
    // assigning over the old string cannot disturb it.
    if (setting == "Language") p.Language = std::string(cycle(languages, std::string_view(p.Language), direction));
    else if (setting == "Full_Screen") p.Full_Screen = !p.Full_Screen;
    else if (setting == "Analytics") p.Analytics = !p.Analytics;
    else if (setting == "Colour_Blind") p.Colour_Blind = !p.Colour_Blind;
    else if (setting == "Text_Size") p.Text_Size = cycle(text_sizes, p.Text_Size, direction);
    else if (setting == "Reduced_Motion") p.Reduced_Motion = !p.Reduced_Motion;
    else {
        // Leaving here skips the save and the redraw, since nothing has changed.
        services().log.warning("No setting named \"" + setting + "\"");
        return;
    }
    app->apply_preferences();
    Show_Values();
}

void SettingsPanel::Slide(const std::string& setting, int percent) {
    AppManager* app = AppManager::instance;
    if (app == nullptr) return;
    PlayerPreferences& p = app->preferences.values;
    const int volume = std::clamp(percent, 0, 100);
    if (setting == "Music_Volume") p.Music_Volume = volume;
    else if (setting == "Effects_Volume") p.Effects_Volume = volume;
    else {
        services().log.warning("No volume named \"" + setting + "\"");
        return;
    }
    app->apply_volumes();
    Show_Values();
}

// No redraw is needed, because Slide has already shown the last value.
void SettingsPanel::Keep() {
    if (AppManager* app = AppManager::instance) app->apply_preferences();
}

void SettingsPanel::Show_Values() {
    const AppManager* app = AppManager::instance;
    if (app == nullptr) return;
    const PlayerPreferences& p = app->preferences.values;
    // The names must match both the row objects and the names Step and Slide accept; a new
    // preference needs an entry here too.
    const std::pair<const char*, std::string> values[] = {
        {"Music_Volume", percent_text(p.Music_Volume)},
        {"Effects_Volume", percent_text(p.Effects_Volume)},
        {"Language", language_text(p.Language)},
        {"Full_Screen", switch_text(p.Full_Screen)},
        {"Analytics", switch_text(p.Analytics)},
        {"Colour_Blind", switch_text(p.Colour_Blind)},
        {"Text_Size", percent_text(p.Text_Size)},
        {"Reduced_Motion", switch_text(p.Reduced_Motion)},
    };
    // A panel may show only some rows (the privacy panel shows the analytics switch).
    for (const auto& [name, text] : values)
        if (engine::SceneObject* value = object().find_child(std::string("Ventana/Rows/") + name + "/Value"))
            if (auto* label = value->find<engine::Text>()) label->text = text;
    // The knobs follow without reporting a change: the value came from them or from the file.
    const std::pair<const char*, int> volumes[] = {{"Music_Volume", p.Music_Volume}, {"Effects_Volume", p.Effects_Volume}};
    for (const auto& [name, volume] : volumes)
        if (engine::SceneObject* row = object().find_child(std::string("Ventana/Rows/") + name + "/Slider"))
            if (auto* slider = row->find<engine::Slider>()) slider->value = static_cast<float>(volume);
}

}  // namespace game
