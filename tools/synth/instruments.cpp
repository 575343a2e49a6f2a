/*
 * Each voice renders one note or hit sample by sample and adds it to the caller's `LoopMixer`,
 * which wraps tails that run past the end back to the loop's start. Oscillators, filters and
 * envelopes are created afresh for each note, so overlapping notes do not disturb one another. The
 * noise generator is the shared state: pads, hats and `chance()` all draw from it, so adding,
 * removing or reordering such calls changes the random values of those that follow.
 */
#include "tools/synth/instruments.hpp"

namespace content::synth {

void Instruments::pad(LoopMixer& mix, float start, float hold, std::span<const int> notes, float level,
                      float brightness_hz) {
    constexpr float attack = 1.1f;
    constexpr float release = 1.9f;
    const std::size_t first = samples_for(start);
    // The release starts after `hold`, so the note is rendered until the envelope has reached
    // zero.
    const std::size_t count = samples_for(hold + release);
    for (int note : notes) {
        // The three detuned saws share one filter: it is linear, so filtering their sum is
        // filtering each.
        const float base = static_cast<float>(note);
        // Seven hundredths of a semitone: around 440 Hz the outer saws sit about 1.8 Hz away,
        // which gives a slow beating.
        const float hz[3] = {midi_hz(base - 0.07f), midi_hz(base), midi_hz(base + 0.07f)};
        Oscillator osc[3] = {Oscillator(m_noise.uniform()), Oscillator(m_noise.uniform()), Oscillator(m_noise.uniform())};
        LowPass filter(0.8f);
        for (std::size_t i = 0; i < count; ++i) {
            float t = static_cast<float>(i) / sample_rate;
            // The filter opens with the swell and breathes slowly, so that held chords move.
            float env = adsr(t, hold, attack, 1.2f, 0.75f, release);
            // Retuning costs a sine, so it happens every 32 samples (about 1.5 ms). Sample 0 must
            // be included: an untuned filter has a zero coefficient and outputs silence.
            if (i % 32 == 0)
                filter.tune(brightness_hz * (0.55f + 0.45f * env) * (1.0f + 0.15f * sin_of(0.9f * t + base)));
            float saws = osc[0].saw(hz[0]) + osc[1].saw(hz[1]) + osc[2].saw(hz[2]);
            mix.add(first + i, level * env * filter.step(saws) / 3.0f);
        }
    }
}

void Instruments::pluck(LoopMixer& mix, float start, int note, float level, float decay) {
    const std::size_t first = samples_for(start);
    // After five time constants the level is e^-5, under 1%, so the cut is faint.
    const std::size_t count = samples_for(decay * 5.0f);
    const float hz = midi_hz(static_cast<float>(note));
    Oscillator osc(0.0f);
    Oscillator shimmer(0.25f);
    Decay fade(decay);
    Decay shimmer_fade(decay * 0.3f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float env = std::fmin(t / 0.006f, 1.0f) * fade.next();
        // The shimmer lies just off the octave and beats against the second harmonic in `soft`.
        float v = osc.soft(hz) + 0.12f * shimmer.sine(hz * 2.003f) * shimmer_fade.next();
        mix.add(first + i, level * env * v);
    }
}

void Instruments::bell(LoopMixer& mix, float start, int note, float level) {
    const std::size_t first = samples_for(start);
    const std::size_t count = samples_for(3.5f);
    const float hz = midi_hz(static_cast<float>(note));
    Oscillator fundamental(0.0f);
    Oscillator partial(0.0f);
    Oscillator high(0.0f);
    Decay slow(1.2f);
    Decay medium(0.5f);
    Decay fast(0.18f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float env = std::fmin(t / 0.004f, 1.0f);
        // Higher partials fade sooner, so the tone mellows as it rings. The top one stays below
        // half the sample rate up to note 95.
        float v = fundamental.sine(hz) * slow.next() + 0.35f * partial.sine(hz * 2.76f) * medium.next() +
                  0.12f * high.sine(hz * 5.4f) * fast.next();
        mix.add(first + i, level * env * v);
    }
}

void Instruments::bass(LoopMixer& mix, float start, float hold, int note, float level) {
    const std::size_t first = samples_for(start);
    // The extra 0.25 s must match the release passed to `adsr` below.
    const std::size_t count = samples_for(hold + 0.25f);
    const float hz = midi_hz(static_cast<float>(note));
    Oscillator body(0.0f);
    // At phase 0.5 the saw crosses zero, so the note starts without a jump.
    Oscillator edge(0.5f);
    LowPass filter(0.9f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float env = adsr(t, hold, 0.012f, 0.3f, 0.6f, 0.25f);
        if (i % 32 == 0) filter.tune(180.0f + 500.0f * exp_of(-t / 0.08f));
        float v = body.sine(hz) + 0.35f * filter.step(edge.saw(hz));
        mix.add(first + i, level * env * v);
    }
}

void Instruments::kick(LoopMixer& mix, float start, float level) {
    const std::size_t first = samples_for(start);
    const std::size_t count = samples_for(0.45f);
    Oscillator osc(0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float hz = 42.0f + 70.0f * exp_of(-t / 0.04f);
        float env = std::fmin(t / 0.003f, 1.0f) * exp_of(-t / 0.14f);
        mix.add(first + i, level * env * osc.sine(hz));
    }
}

void Instruments::hat(LoopMixer& mix, float start, float level) {
    const std::size_t first = samples_for(start);
    const std::size_t count = samples_for(0.08f);
    LowPass filter(0.7f);
    filter.tune(3000.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sample_rate;
        float n = m_noise.bipolar();
        // Run only for its side effect: `high()` reads what this step leaves behind.
        filter.step(n);
        mix.add(first + i, level * exp_of(-t / 0.018f) * filter.high());
    }
}

}  // namespace content::synth
