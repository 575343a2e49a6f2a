#pragma once

#include <cstddef>

#include "tools/synth/dsp.hpp"

namespace content::synth {

/// A loop of music being mixed: notes added past the end wrap round to the start, and the
/// effects run round the loop twice, so that the track repeats without a seam when the game
/// plays it looped.
class LoopMixer {
public:
    explicit LoopMixer(std::size_t length) : m_samples(length, 0.0f) {}

    std::size_t length() const { return m_samples.size(); }
    /// Adds `value` at sample `index`, wrapped into the loop.
    void add(std::size_t index, float value) {
        const std::size_t n = m_samples.size();
        m_samples[index < n ? index : index % n] += value;
    }
    /// Mixes another loop of the same length in at `gain`.
    void mix(const LoopMixer& other, float gain);

    /// A feedback echo, low-passed on each repeat (`delay` seconds, `feedback` 0 to 1).
    void echo(float delay, float feedback, float wet, float tone_hz);
    /// A small Schroeder reverb: four combs and two all-passes.
    void reverb(float room, float wet);

    /// The finished loop, loudest sample at `peak`.
    Signal finish(float peak);

private:
    Signal m_samples;
};

}  // namespace content::synth
