#include "tools/synth/effects.hpp"

namespace content::synth {
namespace {

/// Noise through a low-pass whose cutoff falls from `from_hz` to `to_hz` with time constant
/// `sweep`, under an exponential decay of time constant `decay`: the body of an explosion.
void add_roar(Signal& out, Noise& noise, float from_hz, float to_hz, float sweep, float decay, float level) {
    LowPass filter(0.9f);
    LowPass rumble(0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float cutoff = to_hz + (from_hz - to_hz) * exp_of(-t / sweep);
        float n = noise.bipolar();
        float body = filter.process(n, cutoff) + 0.8f * rumble.process(n, 90.0f);
        float env = std::fmin(t / 0.004f, 1.0f) * exp_of(-t / decay);
        out[i] += level * env * body;
    }
}

/// A sine whose pitch falls from `from_hz` to `to_hz`: the felt thump under an explosion.
void add_thump(Signal& out, float from_hz, float to_hz, float decay, float level) {
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float hz = to_hz + (from_hz - to_hz) * exp_of(-t / 0.07f);
        out[i] += level * std::fmin(t / 0.002f, 1.0f) * exp_of(-t / decay) * osc.sine(hz);
    }
}

/// Sparse bright pops in the first `span` seconds: debris.
void add_crackle(Signal& out, Noise& noise, float span, float level) {
    LowPass filter(1.2f);
    float pop = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sample_rate;
        if (t < span && noise.uniform() < 0.0025f * (1.0f - t / span)) pop = 1.0f;
        pop *= 0.985f;
        float v = filter.process(noise.bipolar() * pop, 2600.0f);
        out[i] += level * v;
    }
}

/// Rounds off peaks, levels the effect and closes its end.
void finish(Signal& s, float peak) {
    remove_dc(s);
    for (float& v : s) v = tanh_of(v);
    fade_out(s, 0.03f);
    normalise(s, peak);
}

}  // namespace

// The effects' peaks: at the volumes the game plays them (the shot and the button louder than
// the explosions) each is about as loud as the music over its loudest 0.4 s, and far from
// clipping.

Signal laser_shot() {
    Signal out(samples_for(0.34f), 0.0f);
    Oscillator a(0.0f);
    Oscillator b(0.37f);
    LowPass filter(1.4f);
    Noise noise(0x1a5e7u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float hz = 230.0f + 2100.0f * exp_of(-t / 0.055f);
        float tone = 0.6f * a.pulse(hz, 0.3f) + 0.5f * b.saw(hz * 1.012f);
        float zap = noise.bipolar() * exp_of(-t / 0.012f);
        float env = std::fmin(t / 0.002f, 1.0f) * exp_of(-t / 0.085f);
        out[i] = env * filter.process(tone + 0.6f * zap, 5200.0f * exp_of(-t / 0.2f) + 400.0f);
    }
    finish(out, 0.16f);
    return out;
}

Signal coin_chime() {
    Signal out(samples_for(0.5f), 0.0f);
    constexpr float step = 0.075f;
    Oscillator osc(0.0f);
    Oscillator body(0.0f);
    LowPass filter(0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sample_rate;
        bool second = t >= step;
        float hz = second ? midi_hz(88.0f) : midi_hz(83.0f);  // B5, then E6
        float local = second ? t - step : t;
        float env = std::fmin(local / 0.002f, 1.0f) * exp_of(-local / (second ? 0.11f : 0.05f));
        float v = 0.5f * osc.pulse(hz, 0.25f) + body.sine(hz);
        out[i] = env * filter.process(v, 4500.0f);
    }
    remove_dc(out);
    fade_out(out, 0.03f);
    normalise(out, 0.11f);
    return out;
}

namespace {

/// The recipe of one explosion: its length, the roar's falling filter, the thump's falling
/// pitch and how much debris crackles.
struct Blast {
    float seconds;
    std::uint32_t seed;
    float roar_from_hz, roar_to_hz, roar_sweep, roar_decay;
    float thump_from_hz, thump_to_hz, thump_decay, thump_level;
    float crackle_span, crackle_level;
    float peak;
};

Signal blast(const Blast& b) {
    Signal out(samples_for(b.seconds), 0.0f);
    Noise noise(b.seed);
    add_roar(out, noise, b.roar_from_hz, b.roar_to_hz, b.roar_sweep, b.roar_decay, 1.0f);
    add_thump(out, b.thump_from_hz, b.thump_to_hz, b.thump_decay, b.thump_level);
    if (b.crackle_level > 0.0f) add_crackle(out, noise, b.crackle_span, b.crackle_level);
    finish(out, b.peak);
    return out;
}

}  // namespace

Signal ship_explosion() {
    return blast({1.7f, 0xb00e11u, 5200.0f, 160.0f, 0.22f, 0.42f, 95.0f, 34.0f, 0.42f, 0.9f, 0.7f, 0.9f, 0.115f});
}

Signal planet_explosion() {
    return blast({0.9f, 0x91a4e7u, 2600.0f, 260.0f, 0.09f, 0.2f, 120.0f, 48.0f, 0.2f, 0.8f, 0.0f, 0.0f, 0.17f});
}

}  // namespace content::synth
