/*
 * Reads the calling thread's CPU clock and derives quantiles from recorded frame times by
 * interpolating between neighbouring samples.
 */
#include "harness/frame_stats.hpp"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace bench {

double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double FrameStats::quantile_ms(double fraction) const {
    if (m_samples.empty()) return 0.0;
    std::vector<double> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    // Fractional rank: four samples at 0.5 give 1.5, halfway between the second and third.
    const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace bench
