#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The interface text for a key in the device's language; the key itself when there is no
/// localization manager at all (a scene run on its own).
std::string localized(const std::string& key);

/// Upper case for titles: ASCII letters and the accented Latin letters of the Spanish table.
std::string upper_case(std::string_view utf8);

/// An index reduced into [0, count), also for negative indices; 0 for an empty list.
inline std::size_t wrapped_index(long long index, std::size_t count) {
    if (count == 0) return 0;
    const long long n = static_cast<long long>(count);
    long long r = index % n;
    if (r < 0) r += n;
    return static_cast<std::size_t>(r);
}

}  // namespace game
