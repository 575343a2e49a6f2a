#pragma once

#include <chrono>
#include <vector>

namespace bench {

/// Processor time of the calling thread, in seconds: the cost of work on one core, which other
/// programs on a busy machine do not inflate the way they inflate wall time.
double thread_seconds();

/// Wall times of single frames (or calls), for a median that one slow outlier cannot move.
class FrameStats {
public:
    void reserve(std::size_t n) { m_samples.reserve(n); }
    void add(std::chrono::nanoseconds spent) { m_samples.push_back(static_cast<double>(spent.count()) * 1e-6); }
    void add_ms(double ms) { m_samples.push_back(ms); }
    std::size_t size() const { return m_samples.size(); }

    /// The value below which `fraction` of the samples lie (0.5: the median), in milliseconds;
    /// 0 with no samples.
    double quantile_ms(double fraction) const;
    double median_ms() const { return quantile_ms(0.5); }

private:
    std::vector<double> m_samples;  // milliseconds
};

}  // namespace bench
