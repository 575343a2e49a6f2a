#pragma once

#include <cstdint>
#include <string>

namespace game {

/// The names of the objects that components look each other up by.
namespace names {
inline constexpr const char* app_manager = "App_Manager";  // kept across every scene load
inline constexpr const char* game_manager = "GameManager";  // the battle controller of a scene
}  // namespace names

/// The tags the game finds its objects by.
namespace tags {
inline constexpr const char* boundary = "Boundary";  // the field's box: a shot leaving it ends
inline constexpr const char* power_up = "Power_Up";
inline constexpr const char* computer_ship = "Spaceship_AI";
inline constexpr const char* shot = "Bullet_Plasma";
inline constexpr const char* trace_dot = "Trace";
/// Player 1's or player 2's ship.
inline std::string player_ship(std::int32_t player) { return "Spaceship_Playable_" + std::to_string(player); }
}  // namespace tags

}  // namespace game
