#pragma once

#include <span>

#include "tools/synth/loop_mixer.hpp"

namespace content::synth {

/// The voices the two music loops are played with. Times in seconds from the loop's start,
/// notes as MIDI numbers, `level` as linear gain.
class Instruments {
public:
    explicit Instruments(std::uint32_t seed) : m_noise(seed) {}

    /// A slow, warm chord: three detuned sawtooths per note through a breathing low-pass.
    void pad(LoopMixer& mix, float start, float hold, std::span<const int> notes, float level,
             float brightness_hz);
    /// A plucked, rounded note for arpeggios.
    void pluck(LoopMixer& mix, float start, int note, float level, float decay);
    /// A soft bell with an inharmonic partial, for sparse melody notes.
    void bell(LoopMixer& mix, float start, int note, float level);
    /// A round bass note (sine with a touch of filtered saw).
    void bass(LoopMixer& mix, float start, float hold, int note, float level);
    /// A soft kick: a sine that falls in pitch.
    void kick(LoopMixer& mix, float start, float level);
    /// A short filtered-noise tick.
    void hat(LoopMixer& mix, float start, float level);

    /// A value from 0 to 1 for small human variations (velocities, rests).
    float chance() { return m_noise.uniform(); }

private:
    Noise m_noise;
};

}  // namespace content::synth
