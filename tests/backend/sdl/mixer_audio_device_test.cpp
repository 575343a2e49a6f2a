/*
 * Plays clips through the SDL mixer without needing a sound card, and checks which sounds go on,
 * at what volume, and what is logged when something fails. An environment variable picks SDL's
 * audio driver before each device opens: the dummy driver serves the tests that count sounds, a
 * name that does not exist makes opening fail, and the disk driver writes the mixed output to a
 * file whose loudest sample is then measured. Clips are either sine tones built in memory or music
 * from the built-in resources.
 */
#include "backend/sdl/mixer_audio_device.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "support/temp_folder.hpp"

namespace {

using backend::sdl::MixerAudioDevice;

// A mono 16-bit WAV file of a sine tone.
std::string wav_tone(double seconds, double amplitude, int rate = 44100) {
    // The fraction of a sample is cut off: 0.25 s at 44100 Hz gives 11025 samples.
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    // WAV numbers are stored lowest byte first, whatever the byte order of the machine.
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto put16 = [&](std::uint16_t v) { out += static_cast<char>(v & 0xFF); out += static_cast<char>(v >> 8); };
    out += "RIFF";
    // The RIFF size counts what follows it: 36 bytes of headers and two bytes a sample. For 11025
    // samples that is 22050 + 36 = 22086.
    put32(36 + samples * 2);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, so 88200 at 44100 Hz.
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate)))));
    return out;
}

// A clip of the game's own resources, which stay for the whole run.
engine::SoundClip builtin_clip(const char* name, const char* path) {
    // Static because the clip borrows its bytes: they must outlive every clip and device that uses
    // them.
    static const engine::Resources builtin = engine::builtin_resources();
    return engine::SoundClip::borrowed(name, *builtin.find(path));
}

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_old.empty())
            unsetenv(m_name);
        else
            setenv(m_name, m_old.c_str(), 1);
    }

private:
    // Kept as a pointer, not copied, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    std::string m_old;
};

TEST(MixerAudioDevice, OneShotsOverlapOnTheirSourceAndStopEndsOnlyThatSource) {
    // Declared before the device, so the driver is chosen before the device opens and restored
    // after the device is destroyed.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Log log;
    MixerAudioDevice device(log);
    ASSERT_TRUE(device.open()) << "the dummy driver always opens";
    // Two seconds long, so that no tone ends by itself before the counts below are taken.
    engine::SoundClip tone("tone", wav_tone(2.0, 0.3));
    device.play_one_shot(1, tone, 1.0f);
    device.play_one_shot(1, tone, 0.5f);
    device.play_one_shot(2, tone, 2.0f);
    EXPECT_EQ(device.playing(1), 2);
    EXPECT_EQ(device.playing(2), 1);
    device.stop(1);
    EXPECT_EQ(device.playing(1), 0);
    EXPECT_EQ(device.playing(2), 1);
    device.stop(2);
    EXPECT_EQ(device.playing(), 0);
}

TEST(MixerAudioDevice, MusicStreamsOneAtATimeBesideTheEffectsOfItsSource) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Log log;
    MixerAudioDevice device(log);
    ASSERT_TRUE(device.open());
    const engine::SoundClip menu = builtin_clip("menu", "Music/menu.ogg");
    const engine::SoundClip battle = builtin_clip("battle", "Music/battle.ogg");
    engine::SoundClip tone("tone", wav_tone(2.0, 0.3));
    device.play_one_shot(1, menu, 0.1f);
    device.play_one_shot(1, tone, 1.0f);
    EXPECT_EQ(device.playing(1), 2);
    // The next music replaces the one playing, whichever source started it.
    device.play_one_shot(2, battle, 0.1f);
    // The menu music of source 1 has given way to the battle music, while its tone goes on.
    EXPECT_EQ(device.playing(1), 1);
    EXPECT_EQ(device.playing(2), 1);
    device.stop(1);
    EXPECT_EQ(device.playing(2), 1) << "stopping a source leaves the music of another";
    device.stop(2);
    EXPECT_EQ(device.playing(), 0);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("does not decode"), std::string::npos) << line.text;
}

// A volume slider is heard as it moves: the music and the effects go on at their new volume,
// and only the clip named on the source named changes.
TEST(MixerAudioDevice, AClipPlayingChangesVolumeWhereItIs) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Log log;
    MixerAudioDevice device(log);
    ASSERT_TRUE(device.open());
    const engine::SoundClip menu = builtin_clip("menu", "Music/menu.ogg");
    engine::SoundClip tone("tone", wav_tone(2.0, 0.3));
    engine::SoundClip other("other", wav_tone(2.0, 0.3));
    device.play_one_shot(1, menu, 0.1f);
    device.play_one_shot(1, tone, 1.0f);
    device.play_one_shot(2, tone, 1.0f);
    device.play_one_shot(1, other, 1.0f);

    // One step of the volume slider: the clip and source it names, and the volume they must then
    // report.
    struct Change {
        std::uint64_t source;
        const engine::SoundClip* clip;
        float volume;
    };
    // The music goes through zero and up again: a muted clip must stay in place, or the later step
    // to 0.08 would find nothing to change. The tone goes above 1, which must be reported as set.
    for (const Change& c : {Change{1, &menu, 0.05f}, Change{1, &menu, 0.0f}, Change{1, &menu, 0.08f},
                            Change{1, &tone, 0.5f}, Change{1, &tone, 2.0f}}) {
        device.set_volume(c.source, *c.clip, c.volume);
        // The tolerance is one step of a volume kept in 128 steps, as SDL_mixer does.
        EXPECT_NEAR(device.volume(c.source, *c.clip), c.volume, 1.0f / 128.0f) << c.clip->name() << " at " << c.volume;
    }
    EXPECT_NEAR(device.volume(2, tone), 1.0f, 1e-6f) << "the same clip on another source keeps its volume";
    EXPECT_NEAR(device.volume(1, other), 1.0f, 1e-6f) << "another clip on the source keeps its volume";
    // The menu music and the two tones started on source 1.
    EXPECT_EQ(device.playing(1), 3) << "nothing restarted or stopped";
    device.set_volume(3, tone, 0.5f);
    EXPECT_EQ(device.volume(3, tone), 0.0f) << "a clip not playing on a source is left alone";
}

TEST(MixerAudioDevice, ManyOneShotsAtOnceAllFindAChannel) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Log log;
    MixerAudioDevice device(log);
    engine::SoundClip tone("tone", wav_tone(2.0, 0.1));
    // There is no call to open here: the first sound has to open the device itself. Each tone has
    // a source of its own, from 1 to 40.
    for (int i = 0; i < 40; ++i) device.play_one_shot(static_cast<std::uint64_t>(i + 1), tone, 1.0f);
    EXPECT_EQ(device.playing(), 40);
    // Past the last channel, the oldest sound gives way instead of the new one being lost.
    for (int i = 0; i < MixerAudioDevice::max_channels; ++i) device.play_one_shot(1000, tone, 1.0f);
    // Source 1000 now holds every channel, so the sounds of the first 40 sources have all been
    // pushed out.
    EXPECT_EQ(device.playing(1000), MixerAudioDevice::max_channels);
}

TEST(MixerAudioDevice, AClipThatDoesNotDecodeStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Log log;
    MixerAudioDevice device(log);
    // The same broken clip is played twice, then one that begins like an Ogg stream instead of a
    // wave, so that both kinds of data are refused without a sound being counted.
    device.play_one_shot(1, engine::SoundClip("broken", "RIFF not really a wave"), 1.0f);
    device.play_one_shot(1, engine::SoundClip("broken", "RIFF not really a wave"), 1.0f);
    device.play_one_shot(1, engine::SoundClip("broken", "OggS not really a stream"), 1.0f);
    EXPECT_EQ(device.playing(), 0);
    bool warned = false;
    for (const auto& line : log.lines()) warned = warned || line.text.find("\"broken\" does not decode") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(MixerAudioDevice, RunsSilentWhenNoDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Log log;
    MixerAudioDevice device(log);
    EXPECT_FALSE(device.open());
    // After a failed open, playing and stopping must still be harmless calls that leave nothing
    // counted.
    device.play_one_shot(1, engine::SoundClip("tone", wav_tone(0.1, 0.3)), 1.0f);
    device.stop(1);
    EXPECT_EQ(device.playing(), 0);
    bool warned = false;
    for (const auto& line : log.lines()) warned = warned || line.text.find("runs silent") != std::string::npos;
    EXPECT_TRUE(warned);
}

// Loudest sample the mixer wrote to the disk driver's file while one clip played at a scale.
int peak_output(double volume_scale, const std::string& file) {
    // These three are set before the device opens. With a delay of 0 the disk driver does not wait
    // between buffers, so the clip is written out faster than it would sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
    ScopedEnv pace("SDL_DISKAUDIODELAY", "0");
    {
        // The inner block destroys the device before the file is read, so that the output is
        // closed and complete.
        engine::Log log;
        MixerAudioDevice device(log);
        // A negative peak tells the caller that there was no output to measure.
        if (!device.open()) return -1;
        device.play_one_shot(1, engine::SoundClip("tone", wav_tone(0.25, 0.2)), static_cast<float>(volume_scale));
        // Ends the wait if the clip never finishes, so that a stuck mixer cannot hang the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (device.playing() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    // Reads 16-bit samples, low byte first; a lone byte at the end is skipped. Channels need not
    // be told apart, since the peak is taken over all of them.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

TEST(MixerAudioDevice, TheVolumeScaleAppliesAlsoAboveOne) {
    test::TempFolder folder;
    int at_half = peak_output(0.5, folder.file("half.raw"));
    int at_one = peak_output(1.0, folder.file("one.raw"));
    int at_two = peak_output(2.0, folder.file("two.raw"));
    // Without this, three silent outputs would pass the comparisons below, as zero is both half
    // and twice zero.
    ASSERT_GT(at_one, 1000) << "the tone reached the output";
    EXPECT_NEAR(at_half, at_one / 2, at_one / 10);
    // The tone's amplitude of 0.2 leaves room for doubling: its peak of about 6553 becomes 13106,
    // well under the 16-bit limit of 32767, so clipping does not hide the scale.
    EXPECT_NEAR(at_two, at_one * 2, at_one / 5);
}

}  // namespace
