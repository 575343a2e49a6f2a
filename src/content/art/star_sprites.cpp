#include "content/art/star_sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "content/art/canvas.hpp"

namespace content::art {

using engine::vec2;

namespace {

/// The ten corners of a five-pointed star with a point upwards (image rows run down).
std::array<vec2, 10> star_corners(vec2 centre, float outer, float inner) {
    std::array<vec2, 10> corners{};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const float angle = -0.5f * std::numbers::pi_v<float> + static_cast<float>(k) * std::numbers::pi_v<float> / 5.0f;
        const float radius = k % 2 == 0 ? outer : inner;
        corners[k] = centre + radius * vec2(std::cos(angle), std::sin(angle));
    }
    return corners;
}

/// Signed distance to a closed polygon that need not be convex (negative inside, by crossings).
float polygon_distance(vec2 p, const std::array<vec2, 10>& corners) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const vec2 a = corners[j];
        const vec2 b = corners[i];
        nearest = std::min(nearest, sdf::segment(p, a, b, 0.0f));
        if ((b.y > p.y) != (a.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

struct StarShape {
    std::array<vec2, 10> corners;
    float rim;
};

StarShape star_shape(int size) {
    const float s = static_cast<float>(size);
    // The star's centre sits a little low, so that its points span the image evenly.
    const vec2 centre{0.5f * s, 0.54f * s};
    return {star_corners(centre, 0.47f * s, 0.21f * s), std::max(1.5f, 0.07f * s)};
}

}  // namespace

engine::TexturePtr filled_star(int size) {
    const StarShape star = star_shape(size);
    Canvas c(size, size);
    c.fill({1, 1, 1, 0});
    auto shape = [&](vec2 p) { return polygon_distance(p, star.corners); };
    c.paint({0.25f, 0.2f, 0.12f, 1}, shape, 1.2f);
    c.paint({1, 1, 1, 1}, [&](vec2 p) { return shape(p) + 0.6f * star.rim; }, 1.2f);
    return c.texture("Star_Filled");
}

engine::TexturePtr empty_star(int size) {
    const StarShape star = star_shape(size);
    Canvas c(size, size);
    c.fill({1, 1, 1, 0});
    c.paint({1, 1, 1, 1}, [&](vec2 p) { return std::fabs(polygon_distance(p, star.corners) + 0.5f * star.rim) - 0.5f * star.rim; },
            1.2f);
    return c.texture("Star_Empty");
}

}  // namespace content::art
