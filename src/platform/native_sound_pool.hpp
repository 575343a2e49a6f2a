#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// The low-latency sound pool of Android. Off Android the game makes the same calls on a
/// stand-in; effects there go through the engine's sound source.
class NativeSoundPool {
public:
    virtual ~NativeSoundPool() = default;
    /// Makes the pool, with at most `max_streams` sounds playing at once.
    virtual void create(int max_streams) = 0;
    /// Loads a file packaged with the application; returns its sound number.
    virtual std::int32_t load(const std::string& packaged_file) = 0;
    /// Plays a loaded sound. A right volume below 0 means "as the left one"; `loop` is the number
    /// of repeats after the first play; `rate` 1 is the recorded speed.
    virtual void play(std::int32_t sound, float left_volume, float right_volume, int priority, int loop,
                      float rate) = 0;
    virtual void unload(std::int32_t sound) = 0;
    /// Frees the pool and every sound still loaded.
    virtual void release() = 0;
};

}  // namespace platform
