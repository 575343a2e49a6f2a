/*
 * Records each call as an AudioEvent, with an empty name for an empty clip because name() would
 * read through its null data.
 */
#include "engine/audio/audio_device.hpp"

namespace engine {

void RecordingAudioDevice::play_one_shot(std::uint64_t source, const SoundClip& clip, float volume_scale) {
    keep(AudioEvent{AudioEvent::Kind::play, source, clip ? clip.name() : std::string(), volume_scale});
}

void RecordingAudioDevice::stop(std::uint64_t source) {
    keep(AudioEvent{AudioEvent::Kind::stop, source, {}, 0.0f});
}

void RecordingAudioDevice::set_volume(std::uint64_t source, const SoundClip& clip, float volume_scale) {
    keep(AudioEvent{AudioEvent::Kind::volume, source, clip ? clip.name() : std::string(), volume_scale});
}

void RecordingAudioDevice::keep(AudioEvent event) {
    // Dropping the older half in one go keeps erasing rare: at 4096 events the first 2048 go.
    if (m_events.size() >= max_kept) m_events.erase(m_events.begin(), m_events.begin() + max_kept / 2);
    m_events.push_back(std::move(event));
}

}  // namespace engine
