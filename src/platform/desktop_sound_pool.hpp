#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/sound_clip.hpp"
#include "platform/native_sound_pool.hpp"

namespace engine {
struct Services;
}

namespace platform {

/// The sound pool where there is no native one: it reads the packaged files from the built-in
/// resources and plays them through the engine's audio device on channels of its own (one per
/// stream), so that stopping the manager's sound source never cuts them, as on a device.
/// A file that is not packaged loads as a silent sound. Priority, repeats and rate are not
/// modelled: every play sounds once at the recorded speed.
class DesktopSoundPool final : public NativeSoundPool {
public:
    /// `services` must outlive the pool (the application manager that owns the pool lives in the
    /// engine's scene, which goes before the services).
    explicit DesktopSoundPool(engine::Services& services) : m_services(services) {}

    void create(int max_streams) override;
    std::int32_t load(const std::string& packaged_file) override;
    void play(std::int32_t sound, float left_volume, float right_volume, int priority, int loop,
              float rate) override;
    void unload(std::int32_t sound) override;
    void release() override;

    /// The audio channels of the pool's streams: base + stream number.
    static constexpr std::uint64_t channel_base = 0xFFFF'0000'0000'0000ull;

    bool created() const { return m_max_streams > 0; }
    std::size_t loaded() const { return m_sounds.size(); }

private:
    engine::Services& m_services;
    int m_max_streams = 0;
    int m_next_stream = 0;
    std::int32_t m_next_sound = 1;
    std::map<std::int32_t, engine::SoundClip> m_sounds;
};

}  // namespace platform
