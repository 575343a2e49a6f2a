/*
 * Shows one panel at a time, starting the battle when panel 0 is left. Actual_Step holds the
 * progress, and show_step turns an index into a panel shown or hidden.
 */
#include "game/ui/tutorial.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"

namespace game {

namespace {

// Panels 0 to 3 lead through the lesson; the last one stays up while the battle goes on.
constexpr std::int32_t last_step = 3;

}  // namespace

void Tutorial::on_start() {
    if (engine::SceneObject* holder = scene().find_by_name(names::game_manager)) Game_Manager = holder->find<GameManager>();
    if (GameManager* manager = Game_Manager.get()) manager->Pause_Game();
    for (std::size_t i = 1; i < Steps.size(); ++i) show_step(static_cast<std::int32_t>(i), false);
    show_step(0, true);
    Actual_Step = 0;
}

void Tutorial::on_frame() {
    // Runs before the early return below, so the hint still follows the input on the last panel.
    follow_input_kind();
    const engine::Input& input = services().input;
    const bool next = input.pointer_released() || input.key_pressed("space") || input.key_pressed("return");
    // Input on panel 3 is ignored, which keeps Actual_Step within 0 to 3.
    if (!next || Actual_Step >= last_step) return;
    if (Actual_Step == 0)
        if (GameManager* manager = Game_Manager.get()) manager->Enable_Game();
    show_step(Actual_Step, false);
    ++Actual_Step;
    show_step(Actual_Step, true);
}

void Tutorial::follow_input_kind() {
    engine::SceneObject* hint = keys_hint.get();
    if (hint == nullptr) return;
    const engine::Input& input = services().input;
    // A pointer or touch wins over a key in the same frame; with no input the hint stays as it
    // was.
    if (input.pointer_pressed() || input.touch_count() > 0) hint->set_active(false);
    else if (!input.keys_pressed().empty()) hint->set_active(true);
}

void Tutorial::show_step(std::int32_t step, bool shown) {
    // An index without a panel is ignored, as is an empty reference.
    if (step < 0 || static_cast<std::size_t>(step) >= Steps.size()) return;
    if (engine::SceneObject* panel = Steps[static_cast<std::size_t>(step)].get()) panel->set_active(shown);
}

void Tutorial::dump_fields(engine::Json& out) const { out["Actual_Step"] = Actual_Step; }

}  // namespace game
