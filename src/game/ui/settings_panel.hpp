#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace game {

/// The settings screen: one row per preference under the child "Ventana/Rows", each row named after the
/// preference's member ("Music_Volume", "Language", …) with its value shown in "<row>/Value".
/// Every change is saved and put to work at once through the application manager. The same
/// component serves the privacy panel's analytics row.
class SettingsPanel final : public engine::ComponentOf<SettingsPanel> {
public:
    /// Moves the named preference one step (`direction` -1 or +1; a switch flips either way),
    /// then saves and applies the preferences and shows the new values. Unknown names are logged.
    void Step(const std::string& setting, int direction);
    /// Writes every row's value text from the current preferences and language.
    void Show_Values();

    void on_start() override { Show_Values(); }
};

/// The volume steps of the settings screen, in percent.
inline constexpr int volume_step = 10;

}  // namespace game
