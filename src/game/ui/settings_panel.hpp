#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace game {

/// The settings screen: one row per preference under the child "Ventana/Rows", each row named after the
/// preference's member ("Music_Volume", "Language", …) with its value shown in "<row>/Value" (and
/// by the knob of "<row>/Slider" where it has one).
/// Every change is saved and put to work at once through the application manager. The same
/// component serves the privacy panel's analytics row.
class SettingsPanel final : public engine::ComponentOf<SettingsPanel> {
public:
    /// Moves the named preference one step (`direction` -1 or +1; a switch flips either way),
    /// then saves and applies the preferences and shows the new values. Unknown names are logged.
    void Step(const std::string& setting, int direction);
    /// Sets a volume ("Music_Volume" or "Effects_Volume", in percent, kept within 0 to 100) and
    /// puts it to work at once, unsaved, as a slider moves; other names are logged.
    void Slide(const std::string& setting, int percent);
    /// Saves and applies the preferences as they are: a slider let go.
    void Keep();
    /// Writes every row's value text from the current preferences and language.
    void Show_Values();

    void on_start() override { Show_Values(); }
};

}  // namespace game
