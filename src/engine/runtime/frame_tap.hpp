#pragma once

#include "engine/input/input.hpp"

namespace engine {

/// Stands between the input that the backends feed and the frame that uses it: a recorder that
/// keeps each frame's input, or a player that puts recorded input in its place.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    /// Once per tick of the window loop (1/60 s of real time), with that tick's live input: how
    /// many frames to run in it. 0 holds the scene still (it is still drawn); more than 1 runs
    /// faster than real time. The headless loop always runs one.
    virtual int frames_this_tick(const Input& live) {
        (void)live;
        return 1;
    }
    /// Just before each frame's step, after the backend and the script fed its input; may
    /// rewrite it.
    virtual void before_step(Input& input) = 0;
    /// Just after each frame's step.
    virtual void after_step() {}
};

}  // namespace engine
