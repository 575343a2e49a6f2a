#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/result.hpp"

namespace engine {

enum class LogLevel { debug, info, warning, error };

std::string_view to_string(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::info;
    std::uint64_t frame = 0;
    std::string text;
};

/// The engine's log. Every line at or above the kept level is kept for the state dump (the most
/// recent `max_kept` of them, so that hours of play cannot grow memory without bound),
/// printed to stderr when verbose, and written to the log file once there is one.
class Log {
public:
    /// The log file's name in the data folder; the one of the run before is "<name>.1".
    static constexpr const char* file_name = "gravity-duel.log";
    /// Most bytes one run writes to its log file; what comes after is left out.
    static constexpr std::size_t max_file_bytes = 1u << 20;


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

    /// Verbose also keeps debug lines: what is printed is what the log holds.
    void set_verbose(bool verbose);
    /// From now on lines also go to the file at `path`, starting with every line kept so far;
    /// the file of the run before is kept as "<path>.1". Never through a symbolic link.
    Status write_to_file(const std::string& path);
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
    /// The open log file: closed when the log goes, moved with it.
    struct File {
        int fd = -1;
        File() = default;
        File(File&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
        File& operator=(File&& other) noexcept;
        ~File();
    };
    File m_file;
    std::size_t m_file_bytes = 0;

    void write_file_line(const LogLine& line);
};

}  // namespace engine
