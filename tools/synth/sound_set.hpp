#pragma once

#include <string>
#include <vector>

namespace content::synth {

/// One generated sound file: its path below the resource root and its bytes (WAV, or Ogg
/// Vorbis for the music).
struct SoundFile {
    std::string path;  // "Sounds/laser_06.wav"
    std::string bytes;
};

/// Every sound of the game, synthesised: the four effects and the two music loops. The same
/// program always gives the same bytes.
std::vector<SoundFile> synthesise_all();

}  // namespace content::synth
