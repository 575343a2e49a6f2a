/*
 * Rescales the object's world x once at the start step to suit the screen's aspect ratio, leaving
 * y and z alone, and logs the figures involved.
 */
#include "game/layout/reallocate.hpp"

#include <string>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace game {

void Reallocate::on_start() {
    const engine::Screen& screen = services().screen;
    // Debug lines: every start of the editor writes them, and only --verbose wants them.
    services().log.debug("screen width: " + std::to_string(screen.width) + " pixels");
    services().log.debug("screen height: " + std::to_string(screen.height) + " pixels");
    const engine::vec3 p = object().position();
    // A 1920 by 1080 screen gives about 1.78, so x = 10 becomes about 8.89. Without a usable
    // height, 2.0 makes the factor 1 and x stays.
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 2.0f;
    object().set_position(engine::vec3(p.x * 0.5f * aspect, p.y, p.z));
    if (engine::SceneObject* bin = scene().find_path("GUI Objects/RecycleBin")) {
        const engine::vec3 b = bin->position();
        services().log.debug("recycle bin at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.z) + ")");
    }
}

}  // namespace game
