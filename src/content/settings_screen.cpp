/*
 * Builds rows of settings inside a panel's window and connects their controls to a SettingsPanel
 * component, which add_rows puts on the panel. Volume rows get a slider that sends every movement
 * to Slide and its release to Keep; other rows get two buttons that send Step with -1 or +1. The
 * full settings screen and the privacy notice both go through add_rows, with different row names.
 * The row name ties it together: it names the object, completes the caption key and the click
 * report, and tells the SettingsPanel which setting is meant.
 */
#include "content/settings_screen.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/settings_panel.hpp"
#include "platform/local_analytics_client.hpp"

namespace content::settings {

namespace {

using engine::SceneObject;
using ui::Place;

constexpr float row_height = 48.0f;

bool is_volume(std::string_view name) { return name == "Music_Volume" || name == "Effects_Volume"; }

// A volume is a slider, heard as it moves; letting it go sounds the button at the effects'
// volume and keeps the choice.
void add_volume_slider(engine::Scene& scene, SceneObject& row, const std::string& setting,
                       engine::Ref<game::SettingsPanel> panel, menus::GameManagerRef manager) {
    // Measured from the row's right edge the track spans 350 to 130 and the number 120 to 0, so
    // widening either one uses up the gap of 10.
    engine::Slider& slider =
        ui::slider(scene, row, "Slider", Place{{1.0f, 0.5f}, {-240.0f, 0.0f}, {220.0f, 40.0f}}, 0.0f, 100.0f);
    // Movement skips press(), so a drag does not sound and report a click at each change. The
    // value is rounded to the nearest whole number: 49.6 is passed on as 50.
    slider.on_changed.push_back([panel, setting](float value) {
        if (game::SettingsPanel* p = panel.get()) p->Slide(setting, static_cast<int>(std::lround(value)));
    });
    slider.on_committed.push_back(menus::press(manager, "Setting " + setting, [panel](game::GameManager&) {
        if (game::SettingsPanel* p = panel.get()) p->Keep();
    }));
}

void add_row(engine::Scene& scene, SceneObject& rows, const char* name, float y, engine::Ref<game::SettingsPanel> panel,
             menus::GameManagerRef manager) {
    SceneObject& row = ui::group(scene, rows, name, Place{{0.5f, 1.0f}, {0.0f, y}, {760.0f, row_height}});
    menus::text(scene, row, "Caption", std::string("Setting_") + name, Place{{0.0f, 0.5f}, {200.0f, 0.0f}, {400.0f, 44.0f}},
                26.0f, ui::palette::text, engine::TextAlign::left);
    if (is_volume(name)) {
        // The number beside the track tells the volume in words as well as by the fill.
        ui::label(scene, row, "Value", "", Place{{1.0f, 0.5f}, {-60.0f, 0.0f}, {120.0f, 44.0f}}, 26.0f,
                  ui::palette::accent, engine::TextAlign::right);
        add_volume_slider(scene, row, name, panel, manager);
        return;
    }
    // The value is centred between the step buttons, which lie 140 to either side of it at -310
    // and -30.
    ui::label(scene, row, "Value", "", Place{{1.0f, 0.5f}, {-170.0f, 0.0f}, {200.0f, 44.0f}}, 26.0f, ui::palette::accent);
    for (int step : {-1, 1}) {
        const bool next = step > 0;
        // The action outlives this call, so it keeps its own copy of the name and not the pointer.
        const std::string setting = name;
        ui::button(scene, row, next ? "Next" : "Previous", next ? ">" : "<",
                   Place{{1.0f, 0.5f}, {next ? -30.0f : -310.0f, 0.0f}, {56.0f, 44.0f}},
                   menus::press(manager, "Setting " + setting, [panel, setting, step](game::GameManager&) {
                       if (game::SettingsPanel* p = panel.get()) p->Step(setting, step);
                   }),
                   26.0f);
    }
}

}  // namespace

// The panel must already have a "Ventana" child, which is dereferenced unchecked. Each call adds
// another SettingsPanel and another "Rows" group, so give all the rows of a panel in one call.
void add_rows(engine::Scene& scene, SceneObject& panel, menus::GameManagerRef manager, std::initializer_list<const char*> rows,
              float top) {
    auto& settings = panel.add<game::SettingsPanel>();
    SceneObject& window = *panel.find_child("Ventana");
    // The group has no height, so its top edge is also its centre and `top` is where the first row
    // is centred: with 200 the rows lie at 200, 144, 88 and so on.
    SceneObject& column = ui::group(scene, window, "Rows", Place{{0.5f, 0.5f}, {0.0f, top}, {760.0f, 0.0f}});
    float y = 0.0f;
    for (const char* name : rows) {
        add_row(scene, column, name, y, engine::Ref<game::SettingsPanel>(settings), manager);
        y -= row_height + 8.0f;
    }
}

SceneObject& build_settings_screen(engine::Scene& scene, SceneObject& canvas, menus::GameManagerRef manager) {
    SceneObject& screen = menus::overlay_window(scene, canvas, "Settings_Menu", "Settings", {900.0f, 640.0f});
    add_rows(scene, screen, manager, all_rows, 200.0f);
    return screen;
}

void add_privacy_notice(engine::Scene& scene, SceneObject& panel, menus::GameManagerRef manager) {
    SceneObject& window = *panel.find_child("Ventana");
    menus::text(scene, window, "Body", "Privacy_Text", Place{{0.5f, 1.0f}, {0.0f, -200.0f}, {900.0f, 220.0f}}, 22.0f,
                ui::palette::text, engine::TextAlign::left);
    const std::string& folder = scene.services().storage.data_folder();
    // A dash stands in when there is no data folder. Otherwise the two parts are joined as they
    // are, with no separator put between them.
    const std::string file = folder.empty() ? std::string("-") : folder + platform::LocalAnalyticsClient::file_name;
    ui::label(scene, window, "File", file, Place{{0.5f, 1.0f}, {0.0f, -345.0f}, {900.0f, 30.0f}}, 18.0f,
              ui::palette::dim_text, engine::TextAlign::left);
    // The same row builder gives the notice a working switch for this one setting, with a
    // SettingsPanel of its own on this panel.
    add_rows(scene, panel, manager, {"Analytics"}, -150.0f);
}

}  // namespace content::settings
