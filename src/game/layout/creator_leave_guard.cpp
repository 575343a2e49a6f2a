#include "game/layout/creator_leave_guard.hpp"

#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/battle/game_manager.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace game {

// The battle controller, made before the guard, has placed the editor's planets by now.
void CreatorLeaveGuard::on_start() { m_opened = state(); }

std::string CreatorLeaveGuard::state() const {
    std::string out;
    if (engine::SceneObject* input = scene().find_by_name("InputField"))
        if (auto* field = input->find<engine::TextField>()) out = field->text;
    // The planets by their component: they tag themselves only in their first frame.
    for (const engine::SceneObject* o : scene().objects())
        if (o->find<GO_Obstacle_Planet>() != nullptr && !o->doomed()) {
            const engine::vec3 at = o->position();
            out += "\n" + o->name() + " " + std::to_string(at.x) + " " + std::to_string(at.z) + " " +
                   std::to_string(o->local_scale().x);
        }
    return out;
}

bool CreatorLeaveGuard::changed() const { return m_opened && *m_opened != state(); }

void CreatorLeaveGuard::request_leave(GameManager& manager) {
    engine::SceneObject* shown = dialog.get();
    if (!changed() || shown == nullptr) {
        if (leave) leave(manager);
        return;
    }
    shown->set_active(true);
}

}  // namespace game
