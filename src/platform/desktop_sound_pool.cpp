#include "platform/desktop_sound_pool.hpp"

#include <algorithm>

#include "engine/runtime/services.hpp"

namespace platform {

void DesktopSoundPool::create(int max_streams) {
    // Creating again keeps the loaded sounds and only changes the stream count.
    m_max_streams = max_streams > 0 ? max_streams : 1;
}

std::int32_t DesktopSoundPool::load(const std::string& packaged_file) {
    // Sound numbers are handed out even for a missing file, as the device does, so that the
    // caller's numbering does not depend on what was packaged; such a sound plays nothing.
    const std::int32_t sound = m_next_sound++;
    std::optional<std::string_view> bytes = m_services.resources.find(packaged_file);
    if (!bytes) m_services.log.warning("Sound pool: " + packaged_file + " is not packaged; it stays silent");
    m_sounds[sound] = bytes ? engine::SoundClip::borrowed(packaged_file, *bytes) : engine::SoundClip();
    return sound;
}

void DesktopSoundPool::play(std::int32_t sound, float left_volume, float right_volume, int, int, float) {
    if (!created()) return;
    auto it = m_sounds.find(sound);
    if (it == m_sounds.end() || !it->second) return;
    // One mixer volume per play: the louder side, or the left one when the right is "same".
    const float volume = right_volume < 0.0f ? left_volume : std::max(left_volume, right_volume);
    // Streams are taken in turn; a new sound on a busy stream simply overlaps it.
    const std::uint64_t channel = channel_base + static_cast<std::uint64_t>(m_next_stream);
    m_next_stream = (m_next_stream + 1) % m_max_streams;
    m_services.audio->play_one_shot(channel, it->second, volume);
}

void DesktopSoundPool::unload(std::int32_t sound) { m_sounds.erase(sound); }

void DesktopSoundPool::release() {
    m_sounds.clear();
    m_max_streams = 0;
    m_next_stream = 0;
}

}  // namespace platform
