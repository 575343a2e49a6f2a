#pragma once

#include <cstddef>

namespace content::art {

/// Whose trace a dot is: the shape tells the shooters apart whatever their colours, for players
/// who cannot tell the colours apart.
enum class TraceShape { dot, ring, diamond };
inline constexpr std::size_t trace_shape_count = 3;

}  // namespace content::art
