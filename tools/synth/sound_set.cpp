#include "tools/synth/sound_set.hpp"

#include "tools/synth/effects.hpp"
#include "tools/synth/music.hpp"
#include "tools/synth/ogg_writer.hpp"
#include "tools/synth/wav_writer.hpp"

namespace content::synth {

namespace {
// Low, as quiet background loops allow: the game ships as one small program.
constexpr float music_quality = 0.0f;
}  // namespace

std::vector<SoundFile> synthesise_all() {
    return {
        {"Sounds/laser_06.wav", encode_wav(laser_shot())},
        {"Sounds/coin_02.wav", encode_wav(coin_chime())},
        {"Sounds/explosion_11.wav", encode_wav(ship_explosion())},
        {"Sounds/explosion_05.wav", encode_wav(planet_explosion())},
        {"Music/menu.ogg", encode_ogg(menu_theme(), music_quality)},
        {"Music/battle.ogg", encode_ogg(battle_theme(), music_quality)},
    };
}

}  // namespace content::synth
