#include "content/art/sprite_textures.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/canvas.hpp"

namespace content::art {

using engine::Color;
using engine::vec2;

namespace {

/// Fills a canvas with a white glow whose intensity is `f(p)` (p in −1 to 1 across the image).
template <class F>
engine::TexturePtr glow(std::string name, int width, int height, F&& f) {
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f,
                   (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f};
            float i = std::clamp(f(p), 0.0f, 1.0f);
            c.at(x, y) = {i, i, i, i};
        }
    return c.texture(std::move(name));
}

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

engine::TexturePtr glow_sprite(int size) {
    return glow("Glow", size, size, [](vec2 p) {
        float r2 = glm::dot(p, p);
        float edge = 1.0f - smoothstep(0.7f, 1.0f, std::sqrt(r2));
        return (0.7f * std::exp(-r2 * 16.0f) + 0.55f * std::exp(-r2 * 3.0f)) * edge;
    });
}

engine::TexturePtr dot_sprite(int size) {
    // A full disc inside a soft halo: bigger than the background's stars, which are plain points,
    // and filled where the other player's ring is hollow.
    return glow("Trace_Dot", size, size, [](vec2 p) {
        float r = glm::length(p);
        float disc = 1.0f - smoothstep(0.36f, 0.46f, r);
        float halo = 0.4f * std::exp(-r * r * 5.0f) * (1.0f - smoothstep(0.8f, 1.0f, r));
        return std::max(disc, halo);
    });
}

engine::TexturePtr ring_sprite(int size) {
    // The halo stays outside the ring only: the middle is dark, so that the ring reads hollow
    // even as a few pixels.
    return glow("Trace_Ring", size, size, [](vec2 p) {
        float r = glm::length(p);
        float ring = 1.0f - smoothstep(0.07f, 0.15f, std::fabs(r - 0.5f));
        float halo = 0.35f * std::exp(-(r - 0.5f) * (r - 0.5f) * 30.0f) * (1.0f - smoothstep(0.85f, 1.0f, r));
        return std::max(ring, halo);
    });
}

engine::TexturePtr diamond_sprite(int size) {
    return glow("Trace_Diamond", size, size, [](vec2 p) {
        float d = std::fabs(p.x) + std::fabs(p.y);
        float rim = 1.0f - smoothstep(0.1f, 0.2f, std::fabs(d - 0.78f));
        float core = 1.0f - smoothstep(0.2f, 0.34f, d);
        return std::max(rim, core);
    });
}

engine::TexturePtr flame_sprite(int length, int width) {
    return glow("Engine_Flame", length, width, [](vec2 p) {
        float along = (p.x + 1.0f) * 0.5f;  // 0 at the nozzle
        float across = std::fabs(p.y) / (1.0f - 0.7f * along);
        float body = std::exp(-across * across * 3.5f) * (1.0f - smoothstep(0.9f, 1.0f, across));
        return body * std::pow(1.0f - along, 1.6f) * (1.0f + 0.6f * std::exp(-along * 12.0f));
    });
}

engine::TexturePtr aura_band(int length, int width) {
    constexpr float dashes = 24.0f;
    return glow("Aura_Band", length, width, [](vec2 p) {
        float u = (p.x + 1.0f) * 0.5f;
        float v = p.y;  // −1 inner edge, +1 outer edge
        float band = std::exp(-v * v * 9.0f);
        float phase = u * dashes - std::floor(u * dashes);
        float dash = smoothstep(0.08f, 0.2f, phase) * (1.0f - smoothstep(0.62f, 0.74f, phase));
        float haze = 0.25f * std::exp(-v * v * 2.5f);
        return band * (0.35f + 0.65f * dash) + haze;
    });
}

engine::TexturePtr gauge_strip(int width, int length) {
    return glow("Gauge_Strip", width, length, [](vec2 p) {
        float far = (1.0f - p.y) * 0.5f;  // 1 at the far end (top row), 0 near the ship
        float across = std::fabs(p.x);
        float edges = smoothstep(0.72f, 0.9f, across) * (1.0f - smoothstep(0.92f, 1.0f, across));
        // Chevrons: stripes bent forward along the centre line.
        float s = (p.y - across * 0.35f) * 3.0f;
        float stripe = s - std::floor(s);
        float chevron = smoothstep(0.0f, 0.12f, stripe) * (1.0f - smoothstep(0.35f, 0.5f, stripe));
        float fill = 0.22f + 0.78f * far * far;
        return fill * (0.35f + 0.45f * chevron) + 0.7f * edges * (0.4f + 0.6f * far);
    });
}

engine::TexturePtr life_icon(int width, int height) {
    Canvas c(width, height);
    c.fill({1, 1, 1, 0});
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The ship points down the image: the life icons are shown turned by −221 degrees, which
    // sends it climbing to the upper right.
    auto at = [&](float x, float y) { return vec2{x * w, (1.0f - y) * h}; };
    const std::vector<vec2> hull{at(0.5f, 0.06f), at(0.64f, 0.55f), at(0.6f, 0.9f), at(0.4f, 0.9f), at(0.36f, 0.55f)};
    const std::vector<vec2> wings{at(0.5f, 0.38f), at(0.94f, 0.78f), at(0.9f, 0.88f),
                                  at(0.5f, 0.74f), at(0.1f, 0.88f),  at(0.06f, 0.78f)};
    auto ship = [&](vec2 p) {
        return std::min(sdf::convex_polygon(p, hull),
                        std::min(sdf::convex_polygon(p, {wings[0], wings[1], wings[2], wings[3]}),
                                 sdf::convex_polygon(p, {wings[0], wings[3], wings[4], wings[5]})));
    };
    const float glow_width = 0.08f * w;
    c.paint({0.75f, 0.9f, 1.0f, 0.45f}, [&](vec2 p) { return ship(p) - glow_width; }, glow_width * 1.5f);
    c.paint({1, 1, 1, 1}, ship, [&](vec2 p) { return 0.82f + 0.18f * (p.y / h); }, 1.2f);
    // The cockpit.
    c.paint({0.35f, 0.6f, 0.85f, 1}, [&](vec2 p) { return sdf::circle(p, at(0.5f, 0.4f), 0.07f * w); });
    return c.texture("Life_Icon");
}

engine::TexturePtr lock_overlay(int size) {
    Canvas c(size, size);
    c.fill({0, 0, 0, 0});
    const float s = static_cast<float>(size);
    const vec2 centre{0.5f * s, 0.5f * s};
    c.paint({0.02f, 0.03f, 0.06f, 0.62f}, [&](vec2 p) { return sdf::rounded_box(p, centre, {0.48f * s, 0.48f * s}, 0.12f * s); });
    // Padlock: a shackle arc above a rounded body with a keyhole.
    const vec2 shackle_centre{0.5f * s, 0.43f * s};
    auto shackle = [&](vec2 p) {
        float ring = std::fabs(sdf::circle(p, shackle_centre, 0.13f * s)) - 0.035f * s;
        return p.y > shackle_centre.y + 0.06f * s ? 1e3f : ring;
    };
    c.paint({0.78f, 0.8f, 0.86f, 1}, shackle, 1.2f);
    auto body = [&](vec2 p) { return sdf::rounded_box(p, {0.5f * s, 0.6f * s}, {0.2f * s, 0.15f * s}, 0.04f * s); };
    c.paint({0.95f, 0.78f, 0.32f, 1}, body, [&](vec2 p) { return 1.05f - 0.35f * (p.y - 0.45f * s) / (0.3f * s); }, 1.2f);
    c.paint({0.18f, 0.12f, 0.05f, 1}, [&](vec2 p) {
        return std::min(sdf::circle(p, {0.5f * s, 0.58f * s}, 0.035f * s),
                        sdf::segment(p, {0.5f * s, 0.58f * s}, {0.5f * s, 0.66f * s}, 0.015f * s));
    });
    return c.texture("Lock_Overlay");
}

engine::TexturePtr color_button(int width, int height) {
    Canvas c(width, height);
    c.fill({1, 1, 1, 0});
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const vec2 centre{0.5f * w, 0.5f * h};
    const vec2 half{0.5f * w - 2.0f, 0.5f * h - 2.0f};
    const float radius = 0.28f * h;
    auto plate = [&](vec2 p) { return sdf::rounded_box(p, centre, half, radius); };
    // A bright rim round a dark face: whatever colour tints it, light text on the face stays
    // readable, and the rim still shows the colour at full strength. The face brightens a
    // little towards the top, never above the level that keeps light text readable.
    c.paint({1, 1, 1, 1}, plate, 1.2f);
    c.paint({1, 1, 1, 1}, [&](vec2 p) { return plate(p) + 2.5f; },
            [&](vec2 p) { return tinted_face_level * (0.85f + 0.15f * (1.0f - p.y / h)); }, 1.2f);
    return c.texture("Color_Button");
}

engine::TexturePtr window_plate() {
    // A faint fall of light from the top, never above the level that keeps text readable.
    // Sides that are not powers of two, as every picture on the interface has.
    constexpr int width = 3;
    constexpr int height = 15;
    Canvas c(width, height);
    for (int y = 0; y < height; ++y) {
        const float k = tinted_window_level * (1.0f - 0.2f * static_cast<float>(y) / (height - 1));
        for (int x = 0; x < width; ++x) c.at(x, y) = {k, k * 1.03f, k * 1.2f, 240.0f / 255.0f};
    }
    return c.texture("Panel_Window");
}

engine::TexturePtr white_texture() {
    Canvas c(4, 4);
    c.fill({1, 1, 1, 1});
    return c.texture("White", true);
}

}  // namespace content::art
