/*
 * Each frame, fills the text mesh on its own object with the ship's strength and heading while the
 * person is aiming, and empties it otherwise.
 */
#include "game/combat/aim_readout.hpp"

#include <cmath>
#include <string>

#include "engine/json/json.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_spaceship_playable.hpp"

namespace game {

namespace {

std::string readout(const GO_Spaceship_Playable& ship) {
    const long percent = std::lround(ship.strength_share() * 100.0f);
    const long degrees = std::lround(ship.aimed_heading());
    return std::to_string(percent) + "%  " + std::to_string(degrees) + "\u00B0";
}

}  // namespace

void AimReadout::on_frame() {
    auto* text = object().find<engine::TextMesh>();
    if (text == nullptr) return;
    engine::SceneObject* holder = object().parent();
    const auto* ship = holder != nullptr ? holder->find<GO_Spaceship_Playable>() : nullptr;
    engine::SceneObject* manager = scene().find_by_name("GameManager");
    const auto* gm = manager != nullptr ? manager->find<GameManager>() : nullptr;
    // The null tests come first because the later ones read through both pointers; a missing ship
    // or manager just blanks the text.
    const bool shown = ship != nullptr && gm != nullptr && !gm->Paused && ship->Player == gm->Player_Turn &&
                       ship->aim_shown(services().input.pointer_held());
    text->text = shown ? readout(*ship) : std::string();
    // Set as a world position from the ship's centre on each shown frame, so the ship's turning
    // does not swing the readout around with it.
    if (shown) object().set_position(holder->position() + offset);
}

void AimReadout::dump_fields(engine::Json& out) const {
    out["offset"] = engine::Json::array({offset.x, offset.y, offset.z});
}

}  // namespace game
