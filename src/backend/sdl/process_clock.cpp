/*
 * Gives elapsed time on a steady clock, counted from static initialisation, and the calling
 * thread's processor time, both in fractional milliseconds.
 */
#include "backend/sdl/process_clock.hpp"

#include <chrono>
#include <ctime>

namespace backend::sdl {

namespace {
const std::chrono::steady_clock::time_point process_start = std::chrono::steady_clock::now();
}

double ms_since_process_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - process_start).count();
}

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // 2 s and 500000 ns give 2000.5.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace backend::sdl
