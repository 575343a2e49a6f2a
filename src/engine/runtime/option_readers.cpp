/*
 * Turns the text of an option into a checked value. The number readers let read_whole refuse text
 * that is not a number from end to end, then apply their own limits.
 */
#include "engine/runtime/option_readers.hpp"

namespace engine {

Result<std::uint64_t> read_count(std::string_view value, std::uint64_t min) {
    std::optional<std::uint64_t> n = read_whole<std::uint64_t>(value);
    // The message describes a minimum of 0 or 1 only, so callers should pass one of those two.
    if (!n || *n < min)
        return failure(std::string(min == 0 ? "a whole number of 0 or more" : "a whole number of 1 or more") +
                       ", got \"" + std::string(value) + "\"");
    return *n;
}

Result<std::int32_t> read_int32(std::string_view value, std::int32_t min, std::int32_t max) {
    std::optional<std::int32_t> n = read_whole<std::int32_t>(value);
    if (!n || *n < min || *n > max)
        return failure("a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got \"" +
                       std::string(value) + "\"");
    return *n;
}

Result<std::string> read_text(std::string_view value, std::string_view what) {
    if (value.empty()) return failure(std::string(what) + ", got an empty value");
    return std::string(value);
}

}  // namespace engine
