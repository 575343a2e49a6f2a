#pragma once

namespace backend::sdl {

/// Milliseconds since this program's static data was set up, just before main: the clock
/// against which the start-up figures (the first frame shown) are taken.
double ms_since_process_start();
/// Milliseconds of processor time the calling thread has used.
double thread_cpu_ms();

}  // namespace backend::sdl
