/*
 * Makes one mipmap level from the one above it by bilinear filtering. The filter is separable, so
 * the sample positions are worked out once for each column and once for each row, then combined
 * for every texel and channel.
 */
#include "backend/sdl/mip_levels.hpp"

#include <algorithm>
#include <cmath>

namespace backend::sdl {

namespace {

/// Where a texel centre of a level `to` texels wide falls in one `from` texels wide: the two
/// texels it lies between (clamped to the edge) and the weight of the second.
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0.0f;
};

// Going from 5 to 2, texel 0 falls at 0.5 × 5 / 2 - 0.5 = 0.75, so it mixes texels 0 and 1 with
// weight 0.75 on the second. Going from 4 to 2 it falls at 0.5, a plain average. With one texel
// both taps clamp to it.
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
        const float below = std::floor(at);
        const int first = static_cast<int>(below);
        out[static_cast<std::size_t>(i)] = {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
                                            at - below};
    }
    return out;
}

}  // namespace

MipLevel half_level(const MipLevel& level) {
    MipLevel out;
    // The floor of 1 lets a long thin picture keep shrinking along its other side.
    out.width = std::max(1, level.width / 2);
    out.height = std::max(1, level.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const std::vector<Tap> across = taps(level.width, out.width);
    const std::vector<Tap> down = taps(level.height, out.height);
    auto texel = [&](int x, int y, int c) {
        return static_cast<float>(level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4 + c]);
    };
    for (int y = 0; y < out.height; ++y) {
        const Tap& v = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < out.width; ++x) {
            const Tap& u = across[static_cast<std::size_t>(x)];
            for (int c = 0; c < 4; ++c) {
                const float top =
                    texel(u.first, v.first, c) * (1.0f - u.weight) + texel(u.second, v.first, c) * u.weight;
                const float bottom =
                    texel(u.first, v.second, c) * (1.0f - u.weight) + texel(u.second, v.second, c) * u.weight;
                const float value = top * (1.0f - v.weight) + bottom * v.weight;
                // Rounds to the nearest; the clamp keeps float error from wrapping a byte.
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
            }
        }
    }
    return out;
}

}  // namespace backend::sdl
