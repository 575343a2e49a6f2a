#pragma once

#include <string_view>

#include "engine/audio/sound_clip.hpp"
#include "engine/storage/resources.hpp"

namespace content::art {

/// Built-in sound files, synthesised at build time (see tools/synth).
inline constexpr std::string_view sound_shoot_file = "Sounds/laser_06.wav";
inline constexpr std::string_view sound_button_file = "Sounds/coin_02.wav";
inline constexpr std::string_view sound_explosion_ship_file = "Sounds/explosion_11.wav";
inline constexpr std::string_view sound_explosion_planet_file = "Sounds/explosion_05.wav";
/// The music loops, each over 30 seconds and seamless when looped.
inline constexpr std::string_view music_menu_file = "Music/menu.ogg";
inline constexpr std::string_view music_battle_file = "Music/battle.ogg";

/// The clip of a built-in sound file, named after the file; an empty clip when `resources`
/// has no such file.
engine::SoundClip load_sound(const engine::Resources& resources, std::string_view file);

}  // namespace content::art
