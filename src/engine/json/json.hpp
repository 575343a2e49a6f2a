#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/result.hpp"

namespace engine {

/// The JSON value of every record: members keep their order, and numbers are 32-bit floats, so
/// that they print in the shortest form that reads back as the same float ("0.1", not
/// "0.10000000149011612").
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

/// Deepest nesting of arrays and objects parse_json accepts: records nest a few levels, and a
/// crafted file nested millions deep would otherwise take time and memory without bound.
constexpr int max_json_depth = 64;

/// Parses text in time and memory linear in its size; the error names what went wrong and
/// where. Nesting deeper than `max_json_depth` is refused as soon as it is seen. A number too
/// large for a 32-bit float reads as infinity, so that only the record that carries it is
/// refused; members repeated in one object keep the last value.
Result<Json> parse_json(std::string_view text);

/// Compact text: no whitespace between tokens. Invalid UTF-8 in strings is replaced, never thrown.
std::string to_compact_text(const Json& value);

/// The members a record's reading found present but unusable ("\"Level_Reached\" is \"7\", expected
/// a whole number ..."), each named by its path from the top of the file.
struct MemberProblems {
    std::vector<std::string> lines;
    /// The path of the record being read ("Ship_1_Settings."); members are named after it.
    std::string prefix;

    bool empty() const { return lines.empty(); }
    void add(std::string_view key, const Json& value, std::string_view expected);
};

/// Problem lines joined with "; ", for one line of the log.
std::string joined(const std::vector<std::string>& lines);

/// Sets `field` from member `key` of `object` when that member is present and can be read as
/// the field's type (whole numbers in the field's range); otherwise leaves the field as it is
/// (records keep their constructor values). A member that is present but cannot be read is
/// told to `problems`, when given: it is damage, which the caller keeps a copy of.
template <class T>
void read_member(const Json& object, std::string_view key, T& field, MemberProblems* problems = nullptr) {
    if (!object.is_object()) return;
    auto it = object.find(key);
    if (it == object.end()) return;
    auto refuse = [&](std::string_view expected) {
        if (problems != nullptr) problems->add(key, *it, expected);
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->template get<bool>();
        else refuse("true or false");
    } else if constexpr (std::is_integral_v<T>) {
        bool fits = false;
        if (it->is_number_unsigned()) {
            fits = it->template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else if (it->is_number_integer()) {
            auto v = it->template get<std::int64_t>();
            fits = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        }
        if (fits) field = static_cast<T>(it->template get<std::int64_t>());
        else refuse("a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                    std::to_string(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (it->is_number()) field = it->template get<T>();
        else refuse("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->template get<std::string>();
        else refuse("a text");
    } else {
        // Nested records: the record's own from_json reads what it knows.
        if (!it->is_object()) {
            refuse("an object");
        } else if (problems == nullptr) {
            from_json(*it, field, nullptr);
        } else {
            const std::size_t outer = problems->prefix.size();
            problems->prefix.append(key).append(".");
            from_json(*it, field, problems);
            problems->prefix.resize(outer);
        }
    }
}

}  // namespace engine
