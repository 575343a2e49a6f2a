#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/result.hpp"

namespace engine {

/// The JSON value of every record: members keep their order, and numbers are 32-bit floats, so
/// that they print in the shortest form that reads back as the same float ("0.1", not
/// "0.10000000149011612").
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

/// Parses text; the error names what went wrong and where.
Result<Json> parse_json(std::string_view text);

/// Compact text: no whitespace between tokens. Invalid UTF-8 in strings is replaced, never thrown.
std::string to_compact_text(const Json& value);

/// Sets `field` from member `key` of `object` when that member is present and of a fitting type;
/// otherwise leaves the field as it is (records keep their constructor values).
template <class T>
void read_member(const Json& object, std::string_view key, T& field) {
    if (!object.is_object()) return;
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number_integer()) {
            auto v = it->template get<std::int64_t>();
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
                field = static_cast<T>(v);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (it->is_number()) field = it->template get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->template get<std::string>();
    } else {
        // Nested records: the record's own from_json reads what it knows.
        if (it->is_object()) from_json(*it, field);
    }
}

}  // namespace engine
