#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.hpp"

namespace engine {

/// Where sound sources send their sounds. The window backend mixes them; headless runs record.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Plays a clip once on the source's channel group, at a volume scale (1 = as recorded;
    /// scales above 1 are louder as far as the device allows). One-shots overlap.
    virtual void play_one_shot(std::uint64_t source, const SoundClip& clip, float volume_scale) = 0;
    /// Stops everything playing on the source.
    virtual void stop(std::uint64_t source) = 0;
    /// Changes the volume scale of the clip while it plays on the source (where it is, it goes
    /// on); nothing when it is not playing there.
    virtual void set_volume(std::uint64_t source, const SoundClip& clip, float volume_scale) = 0;
};

/// One call that reached a RecordingAudioDevice.
struct AudioEvent {
    enum class Kind { play, stop, volume } kind = Kind::play;
    std::uint64_t source = 0;
    std::string clip;  // empty for stop
    float volume_scale = 0.0f;
};

/// The headless device: plays nothing, remembers every call (the last `max_kept`).
class RecordingAudioDevice final : public AudioDevice {
public:
    void play_one_shot(std::uint64_t source, const SoundClip& clip, float volume_scale) override;
    void stop(std::uint64_t source) override;
    void set_volume(std::uint64_t source, const SoundClip& clip, float volume_scale) override;

    const std::vector<AudioEvent>& events() const { return m_events; }
    void clear() { m_events.clear(); }

    static constexpr std::size_t max_kept = 4096;

private:
    void keep(AudioEvent event);
    std::vector<AudioEvent> m_events;
};

}  // namespace engine
