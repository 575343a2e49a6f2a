#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { debug, info, warning, error };

std::string_view to_string(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::info;
    std::uint64_t frame = 0;
    std::string text;
};

/// The engine's log. Every line at or above the kept level is kept for the state dump (the most
/// recent `max_kept` of them, so that hours of play cannot grow memory without bound) and
/// printed to stderr when verbose.
class Log {
public:
    void debug(std::string_view text) { write(LogLevel::debug, text); }
    void info(std::string_view text) { write(LogLevel::info, text); }
    void warning(std::string_view text) { write(LogLevel::warning, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    void write(LogLevel level, std::string_view text);

    const std::deque<LogLine>& lines() const { return m_lines; }
    /// Lines dropped from the front because more than `max_kept` were written.
    std::size_t dropped() const { return m_dropped; }
    /// True if any kept line has exactly this text.
    bool contains(std::string_view text) const;

    void set_verbose(bool verbose) { m_verbose = verbose; }
    /// Lines below this level are neither kept nor printed.
    void set_kept_level(LogLevel level) { m_kept_level = level; }
    void set_frame(std::uint64_t frame) { m_frame = frame; }

    static constexpr std::size_t max_kept = 20000;

private:
    std::deque<LogLine> m_lines;
    std::size_t m_dropped = 0;
    std::uint64_t m_frame = 0;
    bool m_verbose = false;
    LogLevel m_kept_level = LogLevel::info;
};

}  // namespace engine
