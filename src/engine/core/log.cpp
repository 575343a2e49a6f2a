/*
 * Filters log lines by level and passes each one on to stderr, a bounded queue in memory and an
 * optional file. The queue also feeds the file: opening one first writes out the lines still kept,
 * with the frame each was logged in. The file has its own byte budget, which starts afresh with
 * each opened file.
 */
#include "engine/core/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::string_view to_string(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "debug";
        case LogLevel::info: return "info";
        case LogLevel::warning: return "warning";
        case LogLevel::error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    if (level < m_kept_level) return;
    if (m_verbose) {
        std::fprintf(stderr, "[%s] %.*s\n", to_string(level).data(), static_cast<int>(text.size()),
                     text.data());
    }
    m_lines.push_back(LogLine{level, m_frame, std::string(text)});
    if (m_file.fd >= 0) write_file_line(m_lines.back());
    if (m_lines.size() > max_kept) {
        m_lines.pop_front();
        ++m_dropped;
    }
}

Log::File& Log::File::operator=(File&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, and the exchange leaves -1 behind so that
        // only one owner closes the new one.
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

Log::File::~File() {
    if (fd >= 0) ::close(fd);
}

void Log::set_verbose(bool verbose) {
    m_verbose = verbose;
    if (verbose) m_kept_level = LogLevel::debug;
}

Status Log::write_to_file(const std::string& path) {
    // Closes any earlier file before the rename; if opening fails below, fd stays -1 and write()
    // skips the file.
    m_file = File();
    ::rename(path.c_str(), (path + ".1").c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failure("cannot write the log file " + path + ": " + std::strerror(errno));
    m_file.fd = fd;
    m_file_bytes = 0;
    for (const LogLine& line : m_lines) write_file_line(line);
    return success();
}

void Log::write_file_line(const LogLine& line) {
    if (m_file_bytes >= max_file_bytes) return;
    std::string text;
    text.append("[").append(std::to_string(line.frame)).append("] [").append(to_string(line.level)).append("] ");
    text.append(line.text).append("\n");
    static constexpr std::string_view cut = "[log cut here: it reached its size limit]\n";
    // Each line must leave room for the 42-byte notice, so ordinary lines end by byte 1048534.
    // Setting the count to the limit afterwards makes later calls return at once.
    if (m_file_bytes + text.size() + cut.size() > max_file_bytes) text = cut;
    m_file_bytes = text == cut ? max_file_bytes : m_file_bytes + text.size();
    // A log line that cannot be written is dropped: the log must never stop the game.
    if (::write(m_file.fd, text.data(), text.size()) < 0) m_file_bytes = max_file_bytes;
}

bool Log::contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

}  // namespace engine
