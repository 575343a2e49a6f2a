#pragma once

#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"

namespace backend::sdl {

/// Runs the game in a window until it ends: logic frames at a fixed 60 Hz against the wall
/// clock, one drawing per display frame, SDL's events as the engine's input, SDL_mixer as its
/// audio device and SDL as its device services. Closing the window ends the run like a quit
/// request; the quit step and the final dump then run. With --screenshot the last frame drawn is
/// written as a PNG. Setting GD_GLES=1 in the environment asks for OpenGL ES 3.0 instead of
/// desktop OpenGL 3.3.
///
/// Returns the process's exit status: 0; 2 when the window or the run cannot start (the message
/// is on stderr); 1 when a dump or the screenshot could not be written.
int run_window(engine::Engine& engine, const engine::Options& options, const std::string& first_scene);

}  // namespace backend::sdl
