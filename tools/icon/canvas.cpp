/*
 * Paints shapes into a grid of premultiplied pixels and turns the finished picture into bytes.
 * Each fill lays its shape over what earlier fills left, so the order of calls decides what ends
 * up on top. Values stay as doubles until the export, so rounding does not build up from one fill
 * to the next.
 */
#include "tools/icon/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

// 8 x 8 sub-samples resolve the 16 px icon's one-pixel details without visible steps.
constexpr int samples_per_side = 8;

unsigned char to_byte(double v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

// The pixel count relies on m_size being declared, and so clamped, first. The explicit zero colour
// matters because a default Colour is opaque.
Canvas::Canvas(int size) : m_size(std::max(size, 1)), m_pixels(static_cast<std::size_t>(m_size) * m_size, Colour{0, 0, 0, 0}) {}

void Canvas::fill(const Box& bounds, const std::function<bool(Point)>& inside,
                  const std::function<Colour(Point)>& colour) {
    // Rounding outwards keeps partly touched pixels: on 16 px, bounds from 0.1 to 0.3 visit pixels
    // 1 to 4. The clamp keeps shapes that overhang the canvas from indexing outside m_pixels.
    const int first_x = std::clamp(static_cast<int>(std::floor(bounds.min.x * m_size)), 0, m_size);
    const int last_x = std::clamp(static_cast<int>(std::ceil(bounds.max.x * m_size)), 0, m_size);
    const int first_y = std::clamp(static_cast<int>(std::floor(bounds.min.y * m_size)), 0, m_size);
    const int last_y = std::clamp(static_cast<int>(std::ceil(bounds.max.y * m_size)), 0, m_size);
    const double step = 1.0 / (m_size * samples_per_side);
    for (int py = first_y; py < last_y; ++py) {
        for (int px = first_x; px < last_x; ++px) {
            int hits = 0;
            for (int sy = 0; sy < samples_per_side; ++sy)
                for (int sx = 0; sx < samples_per_side; ++sx)
                    hits += inside({(px * samples_per_side + sx + 0.5) * step, (py * samples_per_side + sy + 0.5) * step});
            if (hits == 0) continue;
            // With 16 of 64 samples inside, coverage is 0.25, and a colour of alpha 0.5 blends at
            // 0.125.
            const double coverage = static_cast<double>(hits) / (samples_per_side * samples_per_side);
            const Colour c = colour({(px + 0.5) / m_size, (py + 0.5) / m_size});
            const double a = std::clamp(c.a, 0.0, 1.0) * coverage;
            Colour& dst = m_pixels[static_cast<std::size_t>(py) * m_size + px];
            dst.r = c.r * a + dst.r * (1 - a);
            dst.g = c.g * a + dst.g * (1 - a);
            dst.b = c.b * a + dst.b * (1 - a);
            dst.a = a + dst.a * (1 - a);
        }
    }
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> bytes;
    bytes.reserve(m_pixels.size() * 4);
    for (const Colour& p : m_pixels) {
        // Undoes the premultiplication; a fully transparent pixel has no colour to recover and
        // would divide by zero.
        const double inverse = p.a > 0 ? 1.0 / p.a : 0.0;
        bytes.push_back(to_byte(p.r * inverse));
        bytes.push_back(to_byte(p.g * inverse));
        bytes.push_back(to_byte(p.b * inverse));
        bytes.push_back(to_byte(p.a));
    }
    return bytes;
}

}  // namespace icon
