#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/result.hpp"

namespace engine {

/// Whole numbers only: "5", not "5.0", "+5" or " 5".
template <class T>
std::optional<T> read_whole(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// The readers of option values: each fails with what was expected, and the parser names the
/// option in front of it.
Result<std::uint64_t> read_count(std::string_view value, std::uint64_t min);
Result<std::int32_t> read_int32(std::string_view value, std::int32_t min, std::int32_t max);
/// Any text but an empty one; `what` names it in the failure ("a file name").
Result<std::string> read_text(std::string_view value, std::string_view what);

}  // namespace engine
