#include "tools/synth/music.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "tools/synth/instruments.hpp"

namespace content::synth {
namespace {

/// One bar of a progression: its bass note and the four notes of its pad.
struct Bar {
    int bass;
    std::array<int, 4> pad;
};

/// The arpeggio's notes for a bar: the pad an octave up, lowest first.
std::array<int, 4> arpeggio_of(const Bar& bar) {
    std::array<int, 4> notes = bar.pad;
    std::sort(notes.begin(), notes.end());
    for (int& n : notes) n += 12;
    return notes;
}

/// Mixes the stems of a loop down and puts the room round them.
Signal master(std::initializer_list<const LoopMixer*> stems, float room, float wet) {
    LoopMixer out((*stems.begin())->length());
    for (const LoopMixer* stem : stems) out.mix(*stem, 1.0f);
    out.reverb(room, wet);
    return out.finish(0.85f);
}

/// The loop's length in samples: whole bars, so that it repeats on the beat.
std::size_t loop_length(float bar_length, std::size_t bars) {
    return samples_for(bar_length * static_cast<float>(bars));
}

}  // namespace

Signal menu_theme() {
    // D major, 70 beats a minute, ten bars.
    constexpr float beat = 60.0f / 70.0f;
    constexpr float bar_length = 4.0f * beat;
    const std::vector<Bar> bars{
        {38, {50, 57, 61, 66}}, {35, {50, 54, 57, 61}}, {43, {50, 54, 59, 62}}, {45, {52, 57, 61, 66}},
        {42, {50, 57, 61, 64}}, {40, {50, 55, 59, 62}}, {43, {50, 54, 59, 62}}, {42, {49, 54, 57, 61}},
        {43, {50, 55, 59, 66}}, {45, {50, 57, 59, 64}},
    };
    const std::size_t length = loop_length(bar_length, bars.size());
    Instruments play(0x4d454e55u);
    LoopMixer pads(length), arp(length), low(length);
    constexpr std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 3, 1};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        float t0 = bar_length * static_cast<float>(b);
        play.pad(pads, t0, bar_length, bar.pad, 0.16f, 1300.0f);
        play.bass(low, t0, bar_length * 0.9f, bar.bass, 0.22f);
        std::array<int, 4> notes = arpeggio_of(bar);
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            if (play.chance() < 0.12f) continue;  // a breath now and then
            float velocity = 0.75f + 0.25f * play.chance();
            play.pluck(arp, t0 + beat * 0.5f * static_cast<float>(step), notes[pattern[step]], 0.11f * velocity, 0.32f);
        }
        if (b % 2 == 0) play.bell(arp, t0 + beat * 0.02f, notes[3] + 12, 0.07f);
    }
    arp.echo(beat * 0.75f, 0.38f, 0.55f, 2400.0f);
    return master({&pads, &arp, &low}, 0.78f, 0.45f);
}

Signal battle_theme() {
    // A minor, 92 beats a minute, sixteen bars in two phrases.
    constexpr float beat = 60.0f / 92.0f;
    constexpr float bar_length = 4.0f * beat;
    const std::vector<Bar> bars{
        {45, {55, 59, 60, 64}}, {41, {53, 57, 60, 64}}, {48, {52, 55, 59, 62}}, {43, {50, 55, 59, 64}},
        {45, {55, 59, 60, 64}}, {41, {53, 57, 59, 64}}, {38, {53, 57, 60, 64}}, {40, {52, 57, 59, 62}},
        {41, {53, 57, 60, 64}}, {43, {50, 55, 59, 64}}, {40, {50, 55, 59, 62}}, {45, {55, 59, 60, 64}},
        {38, {53, 57, 60, 64}}, {41, {53, 57, 60, 65}}, {40, {52, 57, 59, 62}}, {40, {52, 56, 59, 62}},
    };
    const std::size_t length = loop_length(bar_length, bars.size());
    Instruments play(0x42415454u);
    LoopMixer pads(length), arp(length), low(length), drums(length);
    constexpr std::array<int, 8> pattern{0, 2, 1, 3, 0, 2, 3, 2};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        float t0 = bar_length * static_cast<float>(b);
        play.pad(pads, t0, bar_length, bar.pad, 0.12f, 950.0f);
        std::array<int, 4> notes = arpeggio_of(bar);
        for (int step = 0; step < 8; ++step) {
            float t = t0 + beat * 0.5f * static_cast<float>(step);
            // The bass pulses on every eighth, leaning on the downbeats.
            play.bass(low, t, beat * 0.32f, bar.bass, step % 2 == 0 ? 0.2f : 0.13f);
            if (step % 4 == 0) play.kick(drums, t, 0.42f);
            if (step % 2 == 1) play.hat(drums, t, 0.05f + 0.03f * play.chance());
            if (play.chance() < 0.1f) continue;
            play.pluck(arp, t, notes[pattern[step]] + (b % 4 == 3 && step > 4 ? 12 : 0), 0.085f, 0.22f);
        }
    }
    arp.echo(beat * 0.75f, 0.33f, 0.5f, 2000.0f);
    return master({&pads, &arp, &low, &drums}, 0.72f, 0.35f);
}

}  // namespace content::synth
