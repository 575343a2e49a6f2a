#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Button;
}

namespace game {

/// The battle scene's pause control: the pause button, the Escape key and the game going out of
/// sight open the pause panel, but only while no other panel is up, so a finished round cannot
/// be resumed; Escape on the pause panel resumes. From the pause panel the settings screen
/// opens over the paused battle, and its Back (or Escape) returns to the pause panel.
class BattlePauseControl final : public engine::ComponentOf<BattlePauseControl> {
public:
    /// The pause panel's "Settings" button, shown only while the panel is the pause panel.
    engine::Ref<engine::SceneObject> Settings_Button;
    engine::Ref<engine::SceneObject> Settings_Screen;

    void on_frame() override;
    /// Opens the pause panel unless the end-of-match or new-game panel (or the settings screen)
    /// is shown.
    void request_pause();
    /// The settings screen in place of the pause panel.
    void open_settings();
    /// Back from the settings screen to the pause panel.
    void close_settings();

private:
    /// Resumes as "Resume" does when the pause panel is up; true when a panel was up at all.
    bool resume_from_pause();
    /// The panel of the end of a round and of the pause; nullptr without a battle controller.
    engine::SceneObject* panel();
    /// The pause panel's "Resume" while the panel is up: it takes the pointer exactly when the
    /// panel is the pause panel.
    engine::Button* resume_button();
    bool settings_open() const;
};

}  // namespace game
