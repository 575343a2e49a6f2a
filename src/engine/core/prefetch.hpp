#pragma once

#include <cstddef>

namespace engine {

/// How many items ahead a walk over things scattered on the heap asks for the memory of the
/// objects it will come to (and twice as far for the items themselves), so that the memory
/// arrives while the current item is worked on.
inline constexpr std::size_t prefetch_distance = 4;

/// Asks for `lines` cache lines from `at` on, without waiting for them.
inline void prefetch(const void* at, int lines = 1) {
    for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(at) + 64 * i);
}

}  // namespace engine
