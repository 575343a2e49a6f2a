#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the program when a programmer error is found. Outside data never reaches this:
/// it is checked and reported through a Result instead.
#define ENGINE_ASSERT(cond, message)                                                              \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__,       \
                         #cond, message);                                                         \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
