#pragma once

#include <utility>

#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/process_clock.hpp"

namespace backend::sdl {

/// Runs a GL call that makes the driver work (a draw, a clear, an upload) and adds the
/// processor time it took to `stats.driver_ms`; gives what the call gives: what a frame costs the renderer's own code is its
/// whole time less that.
template <class Call>
decltype(auto) in_driver(DrawStats& stats, Call&& call) {
    struct Count {
        DrawStats& stats;
        double start;
        ~Count() { stats.driver_ms += thread_cpu_ms() - start; }
    } count{stats, thread_cpu_ms()};
    return std::forward<Call>(call)();
}

}  // namespace backend::sdl
