#include "tools/synth/sound_set.hpp"

#include "tools/synth/effects.hpp"
#include "tools/synth/music.hpp"
#include "tools/synth/wav_writer.hpp"

namespace content::synth {

std::vector<SoundFile> synthesise_all() {
    return {
        {"Sounds/laser_06.wav", encode_wav(laser_shot())},
        {"Sounds/coin_02.wav", encode_wav(coin_chime())},
        {"Sounds/explosion_11.wav", encode_wav(ship_explosion())},
        {"Sounds/explosion_05.wav", encode_wav(planet_explosion())},
        {"Music/menu.wav", encode_wav(menu_theme())},
        {"Music/battle.wav", encode_wav(battle_theme())},
    };
}

}  // namespace content::synth
