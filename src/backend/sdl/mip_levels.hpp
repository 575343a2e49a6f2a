#pragma once

#include <cstdint>
#include <vector>

namespace backend::sdl {

/// One level of a texture's mipmap chain: RGBA rows, `width` × `height` × 4 bytes.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The next smaller level, as OpenGL generates it: half the size (rounded down, at least 1),
/// each texel sampled bilinearly from `level` at its own centre, edges clamped. Made on the
/// processor because a software driver compiles a shader for its own mipmap generation, a
/// tenth of a second on the path to the first frame.
MipLevel half_level(const MipLevel& level);

}  // namespace backend::sdl
