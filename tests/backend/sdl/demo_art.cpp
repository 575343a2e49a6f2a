/*
 * Builds meshes and textures from formulas, so the demo scene needs no asset files. The mesh
 * makers lay out a grid of vertices row by row and join neighbours with two triangles per cell.
 * The texture makers walk over the texels, compute colours as floats from noise, hashes or
 * distances, and turn them into bytes at the end. Nothing depends on time or a random source, so
 * the same arguments give the same art.
 */
#include "demo_art.hpp"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace demo {

namespace {

constexpr float pi = 3.14159265f;

// Adding 0.5 before the cast rounds to the nearest value: 0.5 becomes 127.5 + 0.5 = 128. Clamping
// first lets callers pass colours that overshoot 0 to 1.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Eases from 0 at e0 to 1 at e1, with a flat slope at both ends. The two edges must differ, or the
// division is by zero.
float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A cheap repeatable hash for star placement.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

// Needs at least one ring and one segment, as both are divisors. The vertices number (rings + 1) ×
// (segments + 1), so 3 by 6 gives 28. The column at u = 1 repeats the positions of u = 0, because
// one vertex cannot carry both uvs.
engine::MeshPtr make_sphere(int rings, int segments) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float theta = v * pi;  // from the south pole
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float phi = u * 2.0f * pi;
            // On a unit sphere the position is also its normal. Theta 0 gives y = -1, the south
            // pole.
            engine::vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh->positions.push_back(n);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(u, v);
        }
    }
    // Rows are segments + 1 long because of the repeated seam column; this must match the push
    // order above.
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At the poles one row shrinks to a point, so one triangle of each pair there has
            // practically no area.
            mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1)});
            mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    return mesh;
}

// Columns and rows must be at least 1, since both are divisors. Points are pushed with x running
// fastest, which the index helper below relies on.
engine::MeshPtr make_grid(float width, float depth, int columns, int rows) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Grid";
    for (int z = 0; z <= rows; ++z)
        for (int x = 0; x <= columns; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(columns);
            float v = static_cast<float>(z) / static_cast<float>(rows);
            mesh->positions.emplace_back((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh->uvs.emplace_back(u, v);
        }
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (columns + 1) + x); };
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x + 1, z), at(x + 1, z + 1)});
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x + 1, z + 1), at(x, z + 1)});
        }
    return mesh;
}

engine::TexturePtr make_sky(int width, int height) {
    auto sky = engine::Texture::make("Sky", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(width);
            float v = static_cast<float>(y) / static_cast<float>(height);
            float cloud = stb_perlin_fbm_noise3(u * 4.0f, v * 2.0f, 0.5f, 2.0f, 0.5f, 5) * 0.5f + 0.5f;
            // A soft diagonal stripe, brightest where v = 0.35 + 0.25u: from 0.35 at the left edge
            // to about 0.6 at the right.
            float band = std::exp(-std::pow((v - 0.35f - 0.25f * u) * 3.2f, 2.0f));
            float glow = smooth(0.45f, 0.9f, cloud) * band;
            float r = 0.015f + 0.20f * glow + 0.05f * band;
            float g = 0.02f + 0.06f * glow + 0.02f * band;
            float b = 0.06f + 0.28f * glow + 0.06f * band;
            // Hashing the texel's index keeps the stars in place from run to run; another width
            // moves them.
            std::uint32_t h = hash(static_cast<std::uint32_t>(y * width + x));
            // About one texel in 700 becomes a star, replacing the nebula colour. Its brightness,
            // 0.55 to 1.0, comes from higher bits of the same hash.
            if (h % 700 == 0) {
                float star = 0.55f + 0.45f * static_cast<float>((h >> 12) % 256) / 255.0f;
                r = g = b = star;
            }
            sky->set(x, y, byte(r), byte(g), byte(b));
        }
    return sky;
}

// The seed shifts the place where the noise is sampled, so planets with the same colours can still
// differ.
engine::TexturePtr make_planet(int width, int height, engine::Color light, engine::Color dark, float seed) {
    auto planet = engine::Texture::make("Planet", width, height);
    planet->repeat = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(width);
            float v = static_cast<float>(y) / static_cast<float>(height);
            // Noise on a cylinder, so that the seam at u = 0 and u = 1 does not show.
            float angle = u * 2.0f * pi;
            float turbulence = stb_perlin_fbm_noise3(std::cos(angle) * 1.5f, v * 6.0f, std::sin(angle) * 1.5f + seed,
                                                     2.0f, 0.5f, 4);
            // 22 radians from pole to pole make about three and a half light and dark cycles; the
            // turbulence shifts the phase and makes the bands wavy.
            float bands = 0.5f + 0.5f * std::sin(v * 22.0f + turbulence * 3.0f);
            float t = std::clamp(bands * 0.8f + turbulence * 0.4f + 0.1f, 0.0f, 1.0f);
            planet->set(x, y, byte(dark.r + (light.r - dark.r) * t), byte(dark.g + (light.g - dark.g) * t),
                        byte(dark.b + (light.b - dark.b) * t));
        }
    return planet;
}

engine::TexturePtr make_badge(int size) {
    auto badge = engine::Texture::make("Badge", size, size);
    float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the texel's centre in units of the radius, so the badge is symmetric:
            // at size 128, x = 0 gives -0.992 and x = 127 gives 0.992.
            float dx = (static_cast<float>(x) + 0.5f - c) / c;
            float dy = (static_cast<float>(y) + 0.5f - c) / c;
            float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 0.86 of the radius and clear from 0.94, which leaves a soft rim
            // between.
            float alpha = 1.0f - smooth(0.86f, 0.94f, d);
            // A lit ball: bright towards the top left.
            float shade = std::clamp(1.0f - 0.6f * std::sqrt((dx + 0.35f) * (dx + 0.35f) + (dy + 0.35f) * (dy + 0.35f)),
                                     0.15f, 1.0f);
            // The colour of transparent texels is junk on purpose: premultiplying must hide it.
            if (alpha <= 0.0f) {
                badge->set(x, y, 255, 0, 255, 0);
                continue;
            }
            badge->set(x, y, byte(0.35f * shade + 0.1f), byte(0.75f * shade + 0.1f), byte(1.0f * shade), byte(alpha));
        }
    return badge;
}

}  // namespace demo
