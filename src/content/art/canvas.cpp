/*
 * Blends straight-alpha colours on a float image, turns the result into an 8-bit RGBA texture, and
 * measures the signed distance to a convex polygon. Canvas::paint calls the blend for each pixel a
 * shape covers, and the conversion then copies the pixels out without changing the canvas.
 * Clamping happens only in that copy, so painted values may exceed 1 until then.
 */
#include "content/art/canvas.hpp"

#include <cmath>

namespace content::art {

void Canvas::over(engine::Color& base, engine::Color top) {
    float a = top.a + base.a * (1.0f - top.a);
    // Both layers are fully transparent here, and the mix below would divide by zero.
    if (a <= 0.0f) {
        base = {0, 0, 0, 0};
        return;
    }
    // Dividing by the combined alpha returns to straight alpha: with both alphas 0.5, a is 0.75
    // and the top colour weighs 0.5 / 0.75, two thirds.
    auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1.0f - top.a)) / a; };
    base = {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

engine::TexturePtr Canvas::texture(std::string name, bool repeat) const {
    auto t = engine::Texture::make(std::move(name), m_width, m_height);
    t->repeat = repeat;
    // Rounds half away from zero as lround does, without its call (the half is added exactly
    // in double precision, and the value is never negative); it is a large share of painting.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5);
    };
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const engine::Color& c = m_pixels[i];
        t->pixels[i * 4] = byte(c.r);
        t->pixels[i * 4 + 1] = byte(c.g);
        t->pixels[i * 4 + 2] = byte(c.b);
        t->pixels[i * 4 + 3] = byte(c.a);
    }
    return t;
}

namespace sdf {

float convex_polygon(engine::vec2 p, const std::vector<engine::vec2>& corners) {
    float area = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::vec2 a = corners[i];
        engine::vec2 b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the doubled area tells the winding, and multiplying by it makes the edge normals
    // point outwards for either corner order.
    float orientation = area >= 0.0f ? 1.0f : -1.0f;
    float inside = -1e9f;
    float outside = 1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::vec2 a = corners[i];
        engine::vec2 b = corners[(i + 1) % corners.size()];
        engine::vec2 edge = b - a;
        engine::vec2 normal = glm::normalize(engine::vec2(edge.y, -edge.x)) * orientation;
        inside = std::max(inside, glm::dot(p - a, normal));
        outside = std::min(outside, segment(p, a, b, 0.0f));
    }
    // The largest edge-line distance is at most zero only behind every edge; past a corner it
    // would fall short, so the nearest segment's distance is used outside.
    return inside <= 0.0f ? inside : outside;
}

}  // namespace sdf

}  // namespace content::art
