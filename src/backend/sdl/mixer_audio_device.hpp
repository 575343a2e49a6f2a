#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_device.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {
class Log;
}

namespace backend::sdl {

/// Plays sound sources through SDL_mixer. Every source has its own group of channels: one-shots
/// overlap (each takes a free channel), and stop() halts the channels of that source only.
/// Volume scales above 1 are honoured by amplifying the samples of that channel, with clipping,
/// up to `max_gain`. A clip stored as Ogg (the music) is streamed, decoded as it plays rather
/// than whole when it starts; one plays at a time, and the next one started replaces it. When no
/// audio device opens (no sound card) it stays silent and says so once.
class MixerAudioDevice final : public engine::AudioDevice {
public:
    explicit MixerAudioDevice(engine::Log& log);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    void play_one_shot(std::uint64_t source, const engine::SoundClip& clip, float volume_scale) override;
    void stop(std::uint64_t source) override;
    void set_volume(std::uint64_t source, const engine::SoundClip& clip, float volume_scale) override;

    /// True when sound reaches a device.
    bool open() const { return m_open; }
    /// Channels playing now, for tests; `source` 0 counts every source.
    int playing(std::uint64_t source = 0) const;
    /// The volume scale the clip plays at on the source now (the loudest of its sounds there),
    /// 0 when it does not play there; for tests.
    float volume(std::uint64_t source, const engine::SoundClip& clip) const;

    static constexpr int max_channels = 64;
    static constexpr float max_gain = 4.0f;
    /// Decoded clips kept at once; past it those not playing are freed.
    static constexpr std::size_t max_decoded = 256;

private:
    Mix_Chunk* chunk_for(const engine::SoundClip& clip);
    void play_streamed(std::uint64_t source, const engine::SoundClip& clip, float volume_scale);
    void halt_stream();
    int free_channel();
    void set_channel_volume(int channel, float volume_scale);
    // The clip's decoded sound among those kept, or nullptr.
    Mix_Chunk* decoded(const engine::SoundClip& clip) const;
    bool streaming(std::uint64_t source, const engine::SoundClip& clip) const;
    static void amplify(int channel, void* stream, int length, void* user);

    engine::Log& m_log;
    bool m_audio_subsystem = false;
    bool m_open = false;
    bool m_can_amplify = false;
    int m_decoders = 0;
    int m_channels = 0;
    std::array<std::uint64_t, max_channels> m_owner{};  // source playing on each channel
    std::array<std::uint64_t, max_channels> m_started{};  // order in which channels began playing
    std::uint64_t m_plays = 0;
    // Read by the mixer's thread in amplify().
    std::array<std::atomic<float>, max_channels> m_gain{};
    struct Decoded {
        engine::SoundClip clip;  // held so that its data, and so the key, stays unique
        Mix_Chunk* chunk = nullptr;  // null when the clip does not decode
    };
    void release_unused_chunks();

    std::unordered_map<const void*, Decoded> m_chunks;
    std::array<Mix_Chunk*, max_channels> m_playing_chunk{};

    _Mix_Music* m_stream = nullptr;
    engine::SoundClip m_stream_clip;  // holds the bytes the stream reads
    std::uint64_t m_stream_owner = 0;
};

}  // namespace backend::sdl
