#include "tools/synth/loop_mixer.hpp"

#include <array>

namespace content::synth {

void LoopMixer::mix(const LoopMixer& other, float gain) {
    for (std::size_t i = 0; i < m_samples.size() && i < other.m_samples.size(); ++i)
        m_samples[i] += gain * other.m_samples[i];
}

void LoopMixer::echo(float delay, float feedback, float wet, float tone_hz) {
    const std::size_t n = m_samples.size();
    const std::size_t d = samples_for(delay);
    if (d == 0 || d >= n) return;
    // The echo line is the loop itself, offset by the delay: running round twice lets the
    // repeats from the end of the loop reach its start.
    Signal line(n, 0.0f);
    LowPass tone(0.6f);
    tone.tune(tone_hz);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t from = (i + n - d) % n;
            line[i] = tone.step(m_samples[from] + feedback * line[from]);
        }
    for (std::size_t i = 0; i < n; ++i) m_samples[i] += wet * line[i];
}

void LoopMixer::reverb(float room, float wet) {
    const std::size_t n = m_samples.size();
    // Mutually prime delays (at 22050 Hz) so that the combs' echoes do not pile up.
    constexpr std::array<std::size_t, 4> comb_delays{1116 / 2 + 3, 1277 / 2 + 1, 1422 / 2, 1617 / 2 + 5};
    constexpr std::array<std::size_t, 2> allpass_delays{225, 341};
    Signal out(n, 0.0f);
    for (std::size_t c = 0; c < comb_delays.size(); ++c) {
        std::size_t d = comb_delays[c];
        Signal buf(d, 0.0f);
        float damp = 0.0f;
        std::size_t pos = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n; ++i) {
                float y = buf[pos];
                damp = y * 0.6f + damp * 0.4f;
                buf[pos] = m_samples[i] + damp * room;
                pos = (pos + 1) % d;
                if (pass == 1) out[i] += y * 0.25f;
            }
    }
    for (std::size_t d : allpass_delays) {
        Signal buf(d, 0.0f);
        Signal in = out;
        std::size_t pos = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n; ++i) {
                float b = buf[pos];
                buf[pos] = in[i] + b * 0.5f;
                if (pass == 1) out[i] = b - in[i];
                pos = (pos + 1) % d;
            }
    }
    for (std::size_t i = 0; i < n; ++i) m_samples[i] = m_samples[i] * (1.0f - wet * 0.5f) + wet * out[i];
}

Signal LoopMixer::finish(float peak) {
    Signal s = m_samples;
    // A gentle tape-like saturation keeps the rare summed peaks round.
    normalise(s, 0.9f);
    for (float& v : s) v = tanh_of(v * 1.1f);
    normalise(s, peak);
    return s;
}

}  // namespace content::synth
