#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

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
    if (m_lines.size() > max_kept) {
        m_lines.pop_front();
        ++m_dropped;
    }
}

bool Log::contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& line) { return line.text == text; });
}

}  // namespace engine
