/*
 * Runs the stored action at the start step, skipping an empty one.
 */
#include "game/ui/start_action.hpp"

namespace game {

void StartAction::on_start() {
    if (action) action();
}

}  // namespace game
