#pragma once

#include "content/menu_widgets.hpp"

namespace content {

/// Where a new-game panel is and what it starts.
enum class NewGameVariant {
    /// The main menu's match against the computer: difficulty, lighting, battlefield.
    training,
    /// The main menu's match of two players: no difficulty, and both ships shown above it.
    two_players,
    /// The battle scene's, after a training or two-player round: every selector, with a cover
    /// over the difficulty for two-player rounds.
    battle,
};

/// What the builder made.
struct NewGamePanel {
    engine::SceneObject* panel = nullptr;
    /// The cover over the difficulty selector (battle variant only).
    engine::SceneObject* difficulty_cover = nullptr;
};

/// Builds a new-game panel under `canvas`: a full-screen shade with the window "Ventana", which
/// holds the selectors "Difficulty_Selector" (not in the two-player variant),
/// "Illumination_Selector" and "Game_Selector", the scenario list "Scenario_Selector" (shown
/// while "Custom" is chosen), and the buttons "Play" and "Back". Built inactive. `on_back` is
/// what "Back" does after its sound and click report.
NewGamePanel build_new_game_panel(engine::Scene& scene, engine::SceneObject& canvas, std::string name,
                                  NewGameVariant variant, menus::GameManagerRef manager, menus::Act on_back);

}  // namespace content
