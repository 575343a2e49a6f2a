#include "game/ui/start_action.hpp"

namespace content {

void StartAction::on_start() {
    if (action) action();
}

}  // namespace content
