#pragma once

#include "engine/scene/component.hpp"

namespace game {

/// The battle scene's pause control: the pause button, the Escape key and the game going out of
/// sight open the pause panel, but only while no other panel is up, so a finished round cannot
/// be resumed; Escape on the pause panel resumes.
class BattlePauseControl final : public engine::ComponentOf<BattlePauseControl> {
public:
    void on_frame() override;
    /// Opens the pause panel unless the end-of-match or new-game panel is shown.
    void request_pause();

private:
    /// Resumes as "Resume" does when the pause panel is up; true when a panel was up at all.
    bool resume_from_pause();
};

}  // namespace game
