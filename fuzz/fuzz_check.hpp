#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

/// Stops the run with a message when a property of the reader does not hold; libFuzzer keeps
/// the input that broke it.
inline void require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

/// A rejected input must say why, in a line a player or developer can act on: not empty, and
/// naming what was being read.
inline void require_clear_rejection(const std::string& message, std::string_view names) {
    require(!message.empty(), "a rejection without a message");
    require(message.find(names) != std::string::npos, "a rejection that does not name what was read", message);
    require(message.find('\n') == std::string::npos, "a rejection message of more than one line", message);
}

inline std::string_view as_text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
