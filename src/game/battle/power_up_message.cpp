/*
 * Turns a power-up's name into a localized notice and colours it for the player who took it. The
 * notice is shown first, then its object is found by name and recoloured.
 */
#include "game/battle/power_up_message.hpp"

#include "engine/core/color.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/player_color.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/notice.hpp"

namespace game {

namespace {

constexpr float message_seconds = 2.5f;

const char* message_key(const std::string& power_up) {
    if (power_up == "Bullet") return "Power_up_double";
    if (power_up == "health") return "Power_up_life";
    if (power_up == "NoTrace") return "Power_up_no_trace";
    return nullptr;
}

}  // namespace

void announce_power_up(engine::Scene& scene, const std::string& power_up, int taker) {
    const char* key = message_key(power_up);
    // An unknown name, or a notice that reports it was not shown, ends here, before any colour is
    // touched.
    if (key == nullptr || !Notice::show(scene, LocalizationManager::text(key), message_seconds)) return;
    engine::SceneObject* holder = scene.find_by_name("App_Manager");
    const auto* app = holder != nullptr ? holder->find<AppManager>() : nullptr;
    const auto* catalogue = holder != nullptr ? holder->find<GameObjectsAllocator>() : nullptr;
    engine::SceneObject* notice = scene.find_by_name("Notice");
    if (notice == nullptr) return;
    const auto colour = engine::parse_html_color(player_color(app, catalogue, taker));
    // The colour is written even when none can be parsed; white then replaces whatever an earlier
    // message left.
    notice->get<engine::Text>().color = colour.value_or(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace game
