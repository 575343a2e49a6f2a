#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace content::art {

/// A float RGBA image to paint procedural textures on, turned into an engine::Texture at the
/// end. Shapes are given as signed distances in pixels (negative inside), which gives smooth,
/// antialiased edges at any size.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height) {}
    /// A canvas that starts as `pixels` (width × height, rows from the top), taken over without a copy.
    Canvas(int width, int height, std::vector<engine::Color> pixels)
        : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
        m_pixels.resize(std::size_t(width) * height);
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    engine::Color& at(int x, int y) { return m_pixels[std::size_t(y) * m_width + x]; }
    const engine::Color& at(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }

    void fill(engine::Color c) { std::fill(m_pixels.begin(), m_pixels.end(), c); }

    /// Paints `color` over the image where `distance(p)` (p a pixel centre) is negative, with
    /// an edge `softness` pixels wide; `shade(p)` (0 to 1) can modulate the colour inside.
    template <class Distance, class Shade>
    void paint(engine::Color color, Distance&& distance, Shade&& shade, float softness = 1.0f) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                engine::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                float d = distance(p);
                float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f) * color.a;
                if (coverage <= 0.0f) continue;
                float k = shade(p);
                over(at(x, y), {color.r * k, color.g * k, color.b * k, coverage});
            }
    }
    template <class Distance>
    void paint(engine::Color color, Distance&& distance, float softness = 1.0f) {
        paint(color, distance, [](engine::vec2) { return 1.0f; }, softness);
    }

    /// The finished texture: colours clamped and rounded to 8 bits.
    engine::TexturePtr texture(std::string name, bool repeat = false) const;

    /// Porter–Duff "over" of `top` (straight alpha) onto `base`.
    static void over(engine::Color& base, engine::Color top);

private:
    int m_width;
    int m_height;
    std::vector<engine::Color> m_pixels;
};

/// Signed distances in pixels, for Canvas::paint.
namespace sdf {
inline float circle(engine::vec2 p, engine::vec2 centre, float radius) { return glm::length(p - centre) - radius; }
inline float rounded_box(engine::vec2 p, engine::vec2 centre, engine::vec2 half, float radius) {
    engine::vec2 q = glm::abs(p - centre) - half + engine::vec2(radius);
    return glm::length(glm::max(q, engine::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
inline float segment(engine::vec2 p, engine::vec2 a, engine::vec2 b, float half_thickness) {
    engine::vec2 pa = p - a;
    engine::vec2 ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - half_thickness;
}
/// A convex polygon (corners in either order); the distance is exact inside and near edges.
float convex_polygon(engine::vec2 p, const std::vector<engine::vec2>& corners);
}  // namespace sdf

}  // namespace content::art
