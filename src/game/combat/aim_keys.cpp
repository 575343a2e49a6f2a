#include "game/combat/aim_keys.hpp"

#include <string>

#include "engine/input/input.hpp"

namespace game {

namespace {

// +1, -1 or 0 for a pair of directions, each named by its keys; with Shift the key also arrives
// as "shift+<name>", and then only the fine step counts.
float steps(const engine::Input& input, std::initializer_list<const char*> more, std::initializer_list<const char*> less,
            float coarse, float fine) {
    float total = 0.0f;
    auto add = [&](const char* key, float sign) {
        if (input.key_pressed(std::string("shift+") + key)) total += sign * fine;
        else if (input.key_pressed(key)) total += sign * coarse;
    };
    for (const char* key : more) add(key, 1.0f);
    for (const char* key : less) add(key, -1.0f);
    return total;
}

}  // namespace

AimKeys read_aim_keys(const engine::Input& input) {
    AimKeys keys;
    keys.turn = steps(input, {"left", "a"}, {"right", "d"}, turn_step, fine_turn_step);
    keys.strength = steps(input, {"up", "w"}, {"down", "s"}, strength_step, fine_strength_step);
    keys.fire = input.key_pressed("space") || input.key_pressed("return");
    return keys;
}

}  // namespace game
