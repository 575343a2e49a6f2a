/*
 * Checks that the built-in sounds are reproducible, playable, smooth at their ends and balanced in
 * volume. The synthesiser is run twice and its files are compared with each other and with the
 * embedded bytes; the tests after it read the embedded bytes. Effects go through parse_wav and
 * music through decode_ogg, and both end in the same Wav of 16-bit samples, so one set of
 * measurements serves both. The level test calls the game's own play methods and takes file and
 * volume from what the recording audio device noted. Resource lookup is tested apart, on small
 * tables of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include "content/art/sound_library.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/app/app_manager.hpp"
#include "support/game.hpp"

namespace {

namespace fs = std::filesystem;
using namespace content::art;

// The sounds compared with the synthesiser's output. A new one has to be added here, and a new
// music track also in is_music, since decode reads other files as WAV.
const std::string_view all_sounds[] = {sound_shoot_file, sound_button_file, sound_explosion_ship_file,
                                       sound_explosion_planet_file, music_menu_file, music_battle_file};

// Starts empty, and a file that cannot be read stays so: rate 0 and no samples are how the tests
// notice a failed decode.
struct Wav {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;
    // Holds for mono, as the channels are not divided out: 22050 samples at 44100 Hz are 0.5 s.
    // Without a rate the length is 0.
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Copies the bytes because a field may lie at an unaligned address. The value comes out in the
// machine's own byte order, which is that of WAV on a little-endian machine. The caller makes sure
// that the bytes are there.
template <class T>
T read_le(std::string_view bytes, std::size_t at) {
    T v{};
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}

Wav parse_wav(std::string_view bytes) {
    Wav w;
    // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the head of the data chunk.
    if (bytes.size() < 44 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return w;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        auto size = read_le<std::uint32_t>(bytes, at + 4);
        // A chunk that claims to run past the end stops the walk; what was read before it is kept.
        if (at + 8 + size > bytes.size()) break;
        if (id == "fmt ") {
            // The offsets count from the chunk's start and so include its 8-byte head: the bit
            // depth, at 14 in the body, is read at 22.
            w.format = read_le<std::uint16_t>(bytes, at + 8);
            w.channels = read_le<std::uint16_t>(bytes, at + 10);
            w.rate = read_le<std::uint32_t>(bytes, at + 12);
            w.bits = read_le<std::uint16_t>(bytes, at + 22);
        } else if (id == "data") {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), bytes.data() + at + 8, w.samples.size() * 2);
        }
        // Moves past head and body, whether or not the chunk was used. A 16-byte format chunk at
        // 12 puts the next one at 36.
        at += 8 + size;
    }
    return w;
}

/// The samples of a mono Ogg Vorbis file, decoded whole; no samples when it does not decode.
Wav decode_ogg(std::string_view bytes) {
    // A reading position over bytes in memory, handed to the decoder in place of a file. It must
    // live until ov_clear.
    struct Reader {
        std::string_view bytes;
        std::size_t at = 0;
    } reader{bytes};
    // Seek, tell and close stay null, so the library reads the stream from front to back and
    // closes nothing at the end.
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* source) -> std::size_t {
        auto* r = static_cast<Reader*>(source);
        // Cut to what is left, so at the end it copies nothing and returns 0, which the decoder
        // takes as the end of the stream.
        const std::size_t n = std::min(size * count, r->bytes.size() - r->at);
        std::memcpy(out, r->bytes.data() + r->at, n);
        r->at += n;
        // Like fread, the result counts items and not bytes; the test keeps an item size of 0 from
        // dividing by zero.
        return size == 0 ? 0 : n / size;
    };
    Wav w;
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return w;
    const vorbis_info* info = ov_info(&file, -1);
    // Format 1 and 16 bits describe the decoded samples, in the terms a PCM WAV uses for itself.
    // Channels and rate come from the stream.
    w.format = 1;
    w.channels = static_cast<std::uint16_t>(info->channels);
    w.rate = static_cast<std::uint32_t>(info->rate);
    w.bits = 16;
    // One call yields at most this many bytes, 4096 samples, and often fewer. The arguments 0, 2,
    // 1 ask for little-endian, two-byte, signed samples.
    char buffer[8192];
    int section = 0;
    // Bounded by the stream's length: every read that returns nothing ends it.
    for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
        const std::size_t old = w.samples.size();
        // The decoder counts in bytes, so 2048 of them add 1024 samples.
        w.samples.resize(old + static_cast<std::size_t>(got) / 2);
        std::memcpy(w.samples.data() + old, buffer, static_cast<std::size_t>(got / 2) * 2);
    }
    ov_clear(&file);
    return w;
}

bool is_music(std::string_view file) { return file == music_menu_file || file == music_battle_file; }

/// A built-in sound's samples, however it is stored.
Wav decode(std::string_view file, std::string_view bytes) { return is_music(file) ? decode_ogg(bytes) : parse_wav(bytes); }

// A file that cannot be opened gives an empty string, so callers have to check for that.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A folder of its own under the temporary folder, removed afterwards.
struct TempDir {
    fs::path path;
    // The tag keeps the two folders of one test apart, and the process number those of test
    // programs running at once.
    explicit TempDir(const char* tag)
        : path(fs::temp_directory_path() / ("gd-synth-" + std::string(tag) + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier run with the same number may have left. The folder is not created
        // here; the synthesiser has to do that.
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(SoundAssets, SynthesiserWritesTheSameBytesOnEveryRunAndTheGameEmbedsThem) {
    TempDir first("a");
    TempDir second("b");
    for (const TempDir* dir : {&first, &second}) {
        // The quotes keep a path with spaces in one piece. GD_SYNTH_TOOL has to be defined by the
        // build.
        std::string command = std::string("\"") + GD_SYNTH_TOOL + "\" \"" + dir->path.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    engine::Resources builtin = engine::builtin_resources();
    for (std::string_view file : all_sounds) {
        SCOPED_TRACE(std::string(file));
        std::string a = read_file(first.path / file);
        // Without this, two files that were both not written would compare as equal.
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, read_file(second.path / file));
        auto embedded = builtin.find(file);
        ASSERT_TRUE(embedded.has_value());
        EXPECT_TRUE(*embedded == a) << "the embedded sound is the one this build synthesises";
    }
}

TEST(SoundAssets, ClipsArePlayableMonoPcmOfTheirKindsLength) {
    struct Case {
        std::string_view file;
        double min_seconds;
        double max_seconds;
    };
    const Case cases[] = {{sound_shoot_file, 0.1, 1.0},          {sound_button_file, 0.1, 1.0},
                          {sound_explosion_ship_file, 0.5, 3.0}, {sound_explosion_planet_file, 0.3, 2.0},
                          {music_menu_file, 30.0, 90.0},         {music_battle_file, 30.0, 90.0}};
    engine::Resources builtin = engine::builtin_resources();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file));
        engine::SoundClip clip = load_sound(builtin, c.file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip.name(), c.file);
        Wav w = decode(c.file, clip.bytes());
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GE(w.seconds(), c.min_seconds);
        EXPECT_LE(w.seconds(), c.max_seconds);
        int peak = 0;
        // Taken as int, -32768 gives 32768, which has no place in 16 bits and rightly fails the
        // clipping bound below.
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 2000) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
    }
}

TEST(SoundAssets, MusicIsStoredCompressed) {
    engine::Resources builtin = engine::builtin_resources();
    for (std::string_view file : {music_menu_file, music_battle_file}) {
        SCOPED_TRACE(std::string(file));
        const std::string_view bytes = *builtin.find(file);
        const Wav w = decode(file, bytes);
        ASSERT_FALSE(w.samples.empty());
        // The mark that opens an Ogg page. decode chooses by file name, so the bytes are looked at
        // here as well.
        EXPECT_TRUE(bytes.starts_with("OggS"));
        // A tenth of the raw samples or less.
        EXPECT_LT(bytes.size() * 10, w.samples.size() * 2);
    }
}

TEST(SoundAssets, EffectsEndInSilenceAndMusicLoopsWithoutAClick) {
    engine::Resources builtin = engine::builtin_resources();
    for (std::string_view file : {sound_shoot_file, sound_button_file, sound_explosion_ship_file, sound_explosion_planet_file}) {
        Wav w = parse_wav(*builtin.find(file));
        ASSERT_FALSE(w.samples.empty());
        // 100 of 32768 is about 0.3 percent of full scale; ending on a larger value would be heard
        // as a click.
        EXPECT_LT(std::abs(int(w.samples.back())), 100) << file;
    }
    for (std::string_view file : {music_menu_file, music_battle_file}) {
        Wav w = decode(file, *builtin.find(file));
        ASSERT_GT(w.samples.size(), 2u);
        // Looped, the last sample runs into the first: that step must be no larger than the
        // biggest step inside the track.
        int largest_step = 0;
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            largest_step = std::max(largest_step, std::abs(int(w.samples[i]) - int(w.samples[i - 1])));
        // A track ending at 500 and starting at 200 jumps by 300 and passes if some step inside it
        // is at least that large.
        EXPECT_LE(std::abs(int(w.samples.front()) - int(w.samples.back())), largest_step) << file;
    }
}

TEST(SoundAssets, ResourcesSearchEveryTableInOrder) {
    static const unsigned char one[] = "one";
    static const unsigned char two[] = "two";
    static const unsigned char other[] = "other";
    // An entry holds a name, a name with its extension, the bytes and their count, here without
    // the closing zero. A row of nulls ends the table.
    static const engine::EmbeddedResource texts[] = {{"Games", "Games.json", one, 3}, {nullptr, nullptr, nullptr, 0}};
    static const engine::EmbeddedResource sounds[] = {{"Games", "Games.json", two, 3},
                                                      {"Sounds/x", "Sounds/x.wav", other, 5},
                                                      {nullptr, nullptr, nullptr, 0}};
    engine::Resources r({texts, sounds});
    // Both tables hold this name; the one given first wins.
    EXPECT_EQ(r.find("Games"), "one");
    EXPECT_EQ(r.find("Sounds/x.wav"), "other");
    // The name without its extension finds the same entry.
    EXPECT_EQ(r.find("Sounds/x"), "other");
    EXPECT_FALSE(r.find("Sounds/y.wav").has_value());
    EXPECT_FALSE(load_sound(r, "Sounds/y.wav"));
    EXPECT_FALSE(engine::Resources().find("Games").has_value());
    // A built-in sound is read where it is embedded, not copied: the music is megabytes.
    const engine::SoundClip clip = load_sound(r, "Sounds/x.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.name(), "Sounds/x.wav");
    // Compared as addresses, through void pointers as the character types differ: equal text alone
    // would not show that nothing was copied.
    EXPECT_EQ(static_cast<const void*>(clip.bytes().data()), static_cast<const void*>(other));
    EXPECT_EQ(clip.bytes(), "other");
}

namespace {

/// What a clip sounds like at the volume it is played at: its peak and its loudness (the mean
/// power of its loudest 0.4 s), both in dB of full scale.
struct Level {
    // The same floor that level_of gives for silence: its limits 1e-10 for the peak and 1e-20 for
    // the power both come to -200 dB.
    double peak_db = -200.0;
    double loudness_db = -200.0;
};

Level level_of(const Wav& w, double volume) {
    Level level;
    // 0.4 s of samples, 17640 at 44100 Hz, or the whole sound if it is shorter.
    const std::size_t window = std::min<std::size_t>(w.samples.size(), w.rate * 2 / 5);
    // Running sum: power[i] is the sum of the squares of the first i samples, so the sum over a
    // window is one subtraction, however long the window.
    std::vector<double> power(w.samples.size() + 1, 0.0);
    double peak = 0.0;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        const double v = volume * w.samples[i] / 32768.0;
        peak = std::max(peak, std::abs(v));
        power[i + 1] = power[i] + v * v;
    }
    double loudest = 0.0;
    // Windows start 10 ms apart. The minimum of 1 keeps the loop moving when the rate is below 100
    // or 0.
    const std::size_t step = std::max<std::size_t>(1, w.rate / 100);
    // With no samples the window is 0 and the one pass divides 0 by 0. std::max keeps its first
    // argument against that NaN, so loudest stays 0.
    for (std::size_t i = 0; i + window <= w.samples.size(); i += step)
        loudest = std::max(loudest, (power[i + window] - power[i]) / static_cast<double>(window));
    // Factor 20 for an amplitude and 10 for a power, so both are on one scale: a steady 0.5 has
    // power 0.25 and gives about -6 dB either way.
    level.peak_db = 20.0 * std::log10(std::max(peak, 1e-10));
    level.loudness_db = 10.0 * std::log10(std::max(loudest, 1e-20));
    return level;
}

}  // namespace

// Each sound as the game plays it, at the volume it asks the audio device for.
TEST(SoundLevels, NoEffectClipsAndEffectsSitWithinSixDecibelsOfTheMusic) {
    test::Game game;
    game.open_battle({.level = 1});
    game::AppManager& app = game.app();
    // The cast to a reference throws if the game runs with another audio device, which ends the
    // test before it measures anything.
    auto& audio = dynamic_cast<engine::RecordingAudioDevice&>(*game.services().audio);
    engine::Resources builtin = engine::builtin_resources();
    // Plays one sound and measures what was asked for. It takes the last event, so the play method
    // has to record its own event last.
    auto played = [&](void (game::AppManager::*play)()) {
        (app.*play)();
        const engine::AudioEvent& event = audio.events().back();
        Wav w = decode(event.clip, *builtin.find(event.clip));
        EXPECT_GT(w.rate, 0u) << event.clip << " did not decode";
        Level level = level_of(w, event.volume_scale);
        std::cout << event.clip << " at " << event.volume_scale << ": peak " << level.peak_db << " dBFS, loudness "
                  << level.loudness_db << " dBFS\n";
        return level;
    };
    // The battle music is the yardstick for the menu music and the effects.
    const Level music = played(&game::AppManager::Play_Music_Battle);
    EXPECT_NEAR(played(&game::AppManager::Play_Music_Menu).loudness_db, music.loudness_db, 6.0);
    for (auto effect : {&game::AppManager::Play_Shoot, &game::AppManager::Play_Button,
                        &game::AppManager::Play_Explosion_Ship, &game::AppManager::Play_Explosion_Planet}) {
        const Level level = played(effect);
        // -1 dB is about 0.89 of full scale, measured after the volume is applied.
        EXPECT_LE(level.peak_db, -1.0) << audio.events().back().clip;
        EXPECT_NEAR(level.loudness_db, music.loudness_db, 6.0) << audio.events().back().clip;
    }
}
