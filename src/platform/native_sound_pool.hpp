#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// The low-latency sound pool of Android. Off Android the game makes the same calls on a
/// stand-in that plays nothing; effects there go through the engine's sound source.
class NativeSoundPool {
public:
    virtual ~NativeSoundPool() = default;
    virtual void create(int max_streams) = 0;
    /// Loads a file packaged with the application; returns its sound number.
    virtual std::int32_t load(const std::string& packaged_file) = 0;
    virtual void play(std::int32_t sound, float left_volume, float right_volume, int priority, int loop,
                      float rate) = 0;
    virtual void unload(std::int32_t sound) = 0;
    virtual void release() = 0;
};

}  // namespace platform
