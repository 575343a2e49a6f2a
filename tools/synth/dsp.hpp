#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/synth/exact_math.hpp"

namespace content::synth {

/// Sample rate of every generated sound, in Hz. Mono 16-bit at this rate keeps the embedded
/// music small while pads and effects stay clear.
inline constexpr int sample_rate = 22050;
inline constexpr float pi = 3.14159265358979f;

/// A mono signal at `sample_rate`, samples from −1 to 1.
using Signal = std::vector<float>;

/// Number of samples in `seconds`.
inline std::size_t samples_for(float seconds) { return static_cast<std::size_t>(seconds * sample_rate); }

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline float midi_hz(float note) { return 440.0f * exp2_of((note - 69.0f) / 12.0f); }

/// A small deterministic generator (xorshift32): the same seed gives the same sounds on every
/// build, whatever the platform's own random functions do.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next_u32() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// Uniform in [0, 1).
    float uniform() { return static_cast<float>(next_u32() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [−1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t m_state;
};

/// Correction of a naive sawtooth or square edge around a discontinuity (poly-BLEP), so that
/// bright waves do not alias into harsh whistles at 22 kHz.
inline float poly_blep(float phase, float step) {
    if (phase < step) {
        float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

/// A band-limited oscillator with sawtooth, pulse, triangle-like and sine outputs.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : m_phase(phase) {}
    /// Advances by one sample at `hz` and returns the sawtooth.
    float saw(float hz) {
        float step = hz / sample_rate;
        float v = 2.0f * m_phase - 1.0f - poly_blep(m_phase, step);
        advance(step);
        return v;
    }
    /// Pulse wave of the given duty cycle (0.5 is a square).
    float pulse(float hz, float duty) {
        float step = hz / sample_rate;
        float v = m_phase < duty ? 1.0f : -1.0f;
        v += poly_blep(m_phase, step);
        float shifted = m_phase - duty + (m_phase < duty ? 1.0f : 0.0f);
        v -= poly_blep(shifted, step);
        advance(step);
        return v;
    }
    float sine(float hz) {
        float v = sin_turns(m_phase);
        advance(hz / sample_rate);
        return v;
    }
    /// A soft, flute-like tone: a sine with a little of its second and third harmonics.
    float soft(float hz) {
        float s = sin_turns(m_phase);
        float c = sin_turns(m_phase + 0.25f);
        // sin 2a = 2 sin a cos a and sin 3a = 3 sin a − 4 sin³ a: one more sine instead of two.
        float v = s + 0.18f * (2.0f * s * c) + 0.07f * (3.0f * s - 4.0f * s * s * s);
        advance(hz / sample_rate);
        return v * 0.8f;
    }

private:
    void advance(float step) {
        m_phase += step;
        if (m_phase >= 1.0f) m_phase -= floor_of(m_phase);
    }
    float m_phase;
};

/// A resonant state-variable low-pass filter (Chamberlin), stable for cutoffs below about a
/// sixth of the sample rate, which is all these sounds ask for.
class LowPass {
public:
    explicit LowPass(float resonance = 0.7f) : m_damping(1.0f / resonance) {}
    /// Sets the cutoff for the following steps (a sine per call: tune sparingly).
    void tune(float cutoff_hz) { m_f = 2.0f * sin_of(pi * std::fmin(cutoff_hz, sample_rate / 6.0f) / sample_rate); }
    /// Filters one sample at the tuned cutoff.
    float step(float in) {
        m_low += m_f * m_band;
        float high = in - m_low - m_damping * m_band;
        m_band += m_f * high;
        m_high = high;
        return m_low;
    }
    /// Tunes to `cutoff_hz` and filters one sample.
    float process(float in, float cutoff_hz) {
        tune(cutoff_hz);
        return step(in);
    }
    /// The high-pass output of the last step, for hats and hiss.
    float high() const { return m_high; }

private:
    float m_damping;
    float m_f = 0.0f;
    float m_high = 0.0f;
    float m_low = 0.0f;
    float m_band = 0.0f;
};

/// Attack–decay–sustain–release envelope evaluated at time `t` of a note that is held for
/// `hold` seconds; all times in seconds.
inline float adsr(float t, float hold, float attack, float decay, float sustain, float release) {
    if (t < 0.0f) return 0.0f;
    auto held_level = [&](float u) {
        if (u < attack) return u / attack;
        u -= attack;
        return u < decay ? 1.0f - (1.0f - sustain) * (u / decay) : sustain;
    };
    if (t < hold) return held_level(t);
    float after = t - hold;
    if (after >= release) return 0.0f;
    return held_level(hold) * (1.0f - after / release);
}

/// An exponential decay e^(−t / time_constant), stepped one sample at a time.
class Decay {
public:
    explicit Decay(float time_constant) : m_factor(exp_of(-1.0f / (time_constant * sample_rate))) {}
    /// The current level, then one sample on.
    float next() {
        float v = m_level;
        m_level *= m_factor;
        return v;
    }

private:
    float m_factor;
    float m_level = 1.0f;
};

/// Removes any constant offset (pulse waves carry one) with a gentle high-pass near 20 Hz.
inline void remove_dc(Signal& s) {
    float previous_in = 0.0f;
    float previous_out = 0.0f;
    for (float& v : s) {
        float out = v - previous_in + 0.995f * previous_out;
        previous_in = v;
        previous_out = out;
        v = out;
    }
}

/// Fades the last `seconds` of a signal out linearly, so that a one-shot never ends on a click.
inline void fade_out(Signal& s, float seconds) {
    const std::size_t n = std::min(s.size(), samples_for(seconds));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

/// Scales a signal so that its loudest sample reaches `peak`.
inline void normalise(Signal& s, float peak) {
    float loudest = 0.0f;
    for (float v : s) loudest = std::fmax(loudest, std::fabs(v));
    if (loudest <= 0.0f) return;
    float k = peak / loudest;
    for (float& v : s) v *= k;
}

}  // namespace content::synth
