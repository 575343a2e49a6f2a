#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ui_kit.hpp"
#include "engine/scene/ref.hpp"

namespace game {
class GameManager;
class Selector;
}  // namespace game

/// The menus' widgets, built on the interface kit: texts that come from the text table,
/// buttons that sound and report themselves, option selectors and the scenario list.
namespace content::menus {

using GameManagerRef = engine::Ref<game::GameManager>;
/// What a menu button does after its sound and its click report.
using Act = std::function<void(game::GameManager&)>;

/// The menus' own shades on top of the kit's palette.
namespace shade {
inline constexpr engine::Color overlay{0.0f, 0.0f, 0.02f, 0.6f};
inline constexpr engine::Color solid_panel{0.06f, 0.085f, 0.15f, 1.0f};
inline constexpr engine::Color row{0.1f, 0.15f, 0.27f, 1.0f};
inline constexpr engine::Color primary{0.95f, 0.62f, 0.12f, 1.0f};
inline constexpr engine::Color danger{0.62f, 0.17f, 0.2f, 1.0f};
}  // namespace shade

/// The on-click action of every menu button: the button sound, the click report named
/// `click_name`, then `act` (which may be empty).
engine::Action press(GameManagerRef manager, std::string click_name, Act act = {});

/// A label whose text is the localized text of `key` once it starts.
engine::SceneObject& text(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string key,
                          ui::Place place, float font_size = 28.0f, engine::Color color = ui::palette::text,
                          engine::TextAlign align = engine::TextAlign::center);

/// A menu button labelled with the localized text of `key` ("" for no label): "Background/Label"
/// as in the kit, wired through press().
engine::SceneObject& button(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string key,
                            ui::Place place, GameManagerRef manager, std::string click_name, Act act = {},
                            float font_size = 26.0f);

/// Gives a button's face a colour of its own, and its label a text colour that reads on it.
void paint(engine::SceneObject& button, engine::Color color);

/// An option selector: the children "Field_Image", "Text", "L_Button" and "R_Button" (images
/// with buttons that step by -1 and +1) in a row, under a caption of the localized `caption_key`.
game::Selector& selector(engine::Scene& scene, engine::SceneObject& parent, std::string name, std::string caption_key,
                         std::vector<std::string> options, ui::Place place, GameManagerRef manager);

/// Which scenario list: the one a new match is played on, or the creator's with edit, copy and
/// remove on every row.
enum class ScenarioListKind { choose, manage };

/// "Scenario_Selector" with its scroll buttons "Previous" and "Next" and the six-slot list
/// "ScenarioList" ("Scenario_0" … "Scenario_5" toggles, and with `manage` "Copy_k" and
/// "Remove_k" beside each and "Edit" inside each). Only slots 1 to 4 are rows on the screen:
/// slot 0 (the scenario before) and slot 5 stay hidden. Built inactive when `hidden`.
engine::SceneObject& scenario_list(engine::Scene& scene, engine::SceneObject& parent, ui::Place place,
                                   ScenarioListKind kind, GameManagerRef manager, bool hidden);

/// The name of the creator list's undo offer.
inline constexpr const char* undo_removal_name = "Undo_Removal";

/// The offer to put back the scenario just removed from the creator's list: a button reading
/// "Scenario removed — Undo" with the scenario kept on it, shown for a few seconds after each
/// removal. Built hidden.
engine::SceneObject& undo_removal(engine::Scene& scene, engine::SceneObject& parent, ui::Place place,
                                  GameManagerRef manager);

}  // namespace content::menus
