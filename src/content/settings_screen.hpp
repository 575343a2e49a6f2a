#pragma once

#include <initializer_list>

#include "content/menu_widgets.hpp"

/// The settings screen and the privacy notice, built into windows the caller made.
namespace content::settings {

/// Every preference of the settings screen, in the order of its rows.
inline constexpr std::initializer_list<const char*> all_rows = {
    "Music_Volume", "Effects_Volume", "Language",  "Full_Screen",
    "Analytics",    "Colour_Blind",   "Text_Size", "Reduced_Motion"};

/// Adds a game::SettingsPanel to `panel` and, under "Ventana/Rows", one row per name: the caption
/// (text key "Setting_<name>"), "Previous" and "Next" buttons and the "Value" between them; a
/// volume has a "Slider" and its "Value" at the row's end instead. The first row's centre is
/// `top` units above the window's centre.
void add_rows(engine::Scene& scene, engine::SceneObject& panel, menus::GameManagerRef manager,
              std::initializer_list<const char*> rows, float top);

/// The settings screen, "Settings_Menu" over the whole of `canvas` with a row for every
/// preference; built hidden, and the caller adds its way back.
engine::SceneObject& build_settings_screen(engine::Scene& scene, engine::SceneObject& canvas, menus::GameManagerRef manager);

/// The privacy notice in `panel`'s window: what is recorded, where, how much, and the analytics
/// switch.
void add_privacy_notice(engine::Scene& scene, engine::SceneObject& panel, menus::GameManagerRef manager);

}  // namespace content::settings
