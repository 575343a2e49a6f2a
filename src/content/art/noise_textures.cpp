#include "content/art/noise_textures.hpp"

#include <stb_perlin.h>

#include <algorithm>
#include <array>
#include <type_traits>
#include <cmath>
#include <vector>

#include "content/art/art_random.hpp"
#include "content/art/canvas.hpp"

namespace content::art {

using engine::Color;
using engine::vec3;

namespace {

constexpr float pi = 3.14159265358979f;

float fbm(vec3 p, int octaves, int seed_offset = 0) {
    // stb's fbm has no seed; offsetting the point per seed gives independent fields.
    float o = static_cast<float>(seed_offset) * 17.31f;
    return stb_perlin_fbm_noise3(p.x + o, p.y - o * 0.7f, p.z + o * 1.3f, 2.0f, 0.5f, octaves);
}

float ridge(vec3 p, int octaves, int seed_offset = 0) {
    float o = static_cast<float>(seed_offset) * 23.17f;
    return stb_perlin_ridge_noise3(p.x + o, p.y + o * 0.5f, p.z - o, 2.0f, 0.5f, 1.0f, octaves);
}

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

/// A colour ramp through evenly spaced stops.
Color ramp(std::initializer_list<Color> stops, float t) {
    const Color* s = stops.begin();
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
    auto i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
    return mix(s[i], s[i + 1], t - static_cast<float>(i));
}

struct Crater {
    vec3 centre;
    float radius;  // angular, as a chord length on the unit sphere
};

std::vector<Crater> craters_of(std::uint32_t seed, int count) {
    ArtRandom random(seed);
    std::vector<Crater> out;
    for (int i = 0; i < count; ++i) {
        float z = random.between(-1.0f, 1.0f);
        float a = random.between(0.0f, 2.0f * pi);
        float r = std::sqrt(1.0f - z * z);
        float size = random.uniform();
        out.push_back({{r * std::cos(a), z, r * std::sin(a)}, 0.05f + 0.22f * size * size});
    }
    return out;
}

/// Darkens crater floors and lightens their rims: returns a brightness factor.
float crater_shade(const std::vector<Crater>& craters, vec3 n) {
    float k = 1.0f;
    for (const Crater& c : craters) {
        float d = glm::length(n - c.centre) / c.radius;
        if (d > 1.3f) continue;
        if (d < 1.0f) k *= 0.72f + 0.2f * d * d;
        else k *= 1.0f + 0.35f * (1.0f - smoothstep(1.0f, 1.3f, d));
    }
    return k;
}

// Each surface takes n, the point on the unit sphere, and q, the same point moved to this
// planet's own place in the noise field.

Color rocky(vec3 n, vec3 q, const std::vector<Crater>& craters) {
    float h = fbm(q * 2.5f, 6) * 0.5f + 0.5f;
    float fine = fbm(q * 12.0f, 3, 3);
    Color c = ramp({rgb(0.24f, 0.21f, 0.2f), rgb(0.45f, 0.38f, 0.32f), rgb(0.62f, 0.55f, 0.46f), rgb(0.78f, 0.72f, 0.62f)}, h);
    float k = crater_shade(craters, n) * (0.92f + 0.12f * fine);
    return {c.r * k, c.g * k, c.b * k, 1};
}

Color icy(vec3 n, vec3 q) {
    float h = fbm(q * 2.0f, 5, 1) * 0.5f + 0.5f;
    float cracks = ridge(q * 3.0f, 5, 2);
    // Ice stays below pure white, or the lit side burns out and the sphere reads as a flat disc.
    Color c = mix(rgb(0.5f, 0.66f, 0.82f), rgb(0.8f, 0.87f, 0.94f), h);
    float pole = smoothstep(0.6f, 0.9f, std::fabs(n.y));
    c = mix(c, rgb(0.86f, 0.9f, 0.95f), pole);
    float line = smoothstep(0.72f, 0.95f, cracks);
    return mix(c, rgb(0.25f, 0.48f, 0.72f), line * 0.75f);
}

Color gas_banded(vec3 n, vec3 q) {
    float warp = fbm(q * vec3(1.5f, 4.0f, 1.5f), 5, 4);
    float lat = n.y + 0.12f * warp;
    float bands = std::sin(lat * 15.0f + 2.0f * fbm(q * vec3(0.8f, 6.0f, 0.8f), 3, 5)) * 0.5f + 0.5f;
    Color c = ramp({rgb(0.55f, 0.33f, 0.2f), rgb(0.82f, 0.62f, 0.42f), rgb(0.95f, 0.88f, 0.74f)}, bands);
    // A great storm, an oval swirl south of the equator.
    vec3 spot_centre = glm::normalize(vec3(0.8f, -0.35f, 0.5f));
    vec3 d = n - spot_centre;
    float spot = std::exp(-(d.x * d.x + d.z * d.z) * 40.0f - d.y * d.y * 140.0f);
    return mix(c, rgb(0.78f, 0.36f, 0.22f), spot * 0.85f);
}

Color lava(vec3 q) {
    float crust = fbm(q * 3.0f, 5, 6) * 0.5f + 0.5f;
    float cracks = ridge(q * 2.4f, 5, 7);
    Color rock = ramp({rgb(0.07f, 0.05f, 0.05f), rgb(0.16f, 0.1f, 0.09f), rgb(0.26f, 0.17f, 0.14f)}, crust);
    float glow = smoothstep(0.7f, 0.97f, cracks);
    Color hot = ramp({rgb(0.7f, 0.12f, 0.02f), rgb(1.0f, 0.45f, 0.05f), rgb(1.0f, 0.85f, 0.35f)}, glow);
    return mix(rock, hot, smoothstep(0.0f, 0.35f, glow) * 0.95f);
}

Color oceanic(vec3 n, vec3 q) {
    float h = fbm(q * 2.2f, 6, 8);
    float clouds = fbm(q * vec3(3.0f, 6.0f, 3.0f), 5, 9);
    Color c = h < 0.05f ? ramp({rgb(0.03f, 0.1f, 0.3f), rgb(0.06f, 0.26f, 0.52f), rgb(0.12f, 0.45f, 0.62f)},
                               (h + 0.6f) / 0.65f)
                        : ramp({rgb(0.22f, 0.45f, 0.2f), rgb(0.45f, 0.5f, 0.26f), rgb(0.62f, 0.55f, 0.42f)},
                               (h - 0.05f) / 0.45f);
    float pole = smoothstep(0.75f, 0.92f, std::fabs(n.y));
    c = mix(c, rgb(0.92f, 0.95f, 0.98f), pole);
    return mix(c, rgb(1.0f, 1.0f, 1.0f), smoothstep(0.15f, 0.55f, clouds) * 0.8f);
}

/// Catmull–Rom weights at fraction t between the middle two of four samples.
std::array<float, 4> catmull_rom(float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return {0.5f * (-t3 + 2.0f * t2 - t), 0.5f * (3.0f * t3 - 5.0f * t2 + 2.0f), 0.5f * (-3.0f * t3 + 4.0f * t2 + t),
            0.5f * (t3 - t2)};
}

/// Stretches a coarse image to width × height with Catmull–Rom interpolation, one axis at a
/// time: linear blending would leave a faint grid of creases that the eye picks out in dark
/// gradients.
std::vector<Color> upsample(const std::vector<Color>& coarse, int cw, int ch, int width, int height) {
    auto resample = [](const std::vector<Color>& in, int in_len, int out_len, int lines, auto&& index) {
        std::vector<Color> out(std::size_t(out_len) * lines);
        for (int o = 0; o < out_len; ++o) {
            float f = (static_cast<float>(o) + 0.5f) / static_cast<float>(out_len) * static_cast<float>(in_len) - 0.5f;
            int i0 = static_cast<int>(std::floor(f));
            auto w = catmull_rom(f - static_cast<float>(i0));
            for (int line = 0; line < lines; ++line) {
                Color sum{0, 0, 0, 1};
                for (int k = 0; k < 4; ++k) {
                    const Color& c = in[index(std::clamp(i0 - 1 + k, 0, in_len - 1), line, in_len)];
                    sum.r += c.r * w[std::size_t(k)];
                    sum.g += c.g * w[std::size_t(k)];
                    sum.b += c.b * w[std::size_t(k)];
                }
                out[index(o, line, out_len)] = sum;
            }
        }
        return out;
    };
    // Rows first (x runs along a row), then columns.
    auto row_major = [](int i, int line, int len) { return std::size_t(line) * len + i; };
    std::vector<Color> wide = resample(coarse, cw, width, ch, row_major);
    auto column_major = [width](int i, int line, int) { return std::size_t(i) * width + line; };
    return resample(wide, ch, height, width, column_major);
}

}  // namespace

engine::TexturePtr planet_surface(PlanetSurface kind, int width, int height, std::uint32_t seed) {
    Canvas canvas(width, height);
    const auto craters = craters_of(seed, kind == PlanetSurface::rocky ? 26 : 0);
    // Each seed turns the noise to another place on the sphere's noise field.
    ArtRandom random(seed);
    const vec3 offset{random.between(-50.0f, 50.0f), random.between(-50.0f, 50.0f), random.between(-50.0f, 50.0f)};
    for (int y = 0; y < height; ++y) {
        float theta = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * pi;
        for (int x = 0; x < width; ++x) {
            float phi = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f * pi;
            // The same parametrisation as the sphere mesh, so that texels land where the noise was taken.
            vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi)};
            vec3 q = n + offset;
            Color c;
            switch (kind) {
                case PlanetSurface::rocky: c = rocky(n, q, craters); break;
                case PlanetSurface::icy: c = icy(n, q); break;
                case PlanetSurface::gas_banded: c = gas_banded(n, q); break;
                case PlanetSurface::lava: c = lava(q); break;
                case PlanetSurface::oceanic: c = oceanic(n, q); break;
            }
            canvas.at(x, y) = c;
        }
    }
    return canvas.texture("Planet_Surface", true);
}

engine::TexturePtr background(const BackgroundStyle& style, int width, int height) {
    // The nebula on a coarse grid, then stretched smoothly over the full image.
    const int cw = std::max(width / 4, 2);
    const int ch = std::max(height / 4, 2);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const auto so = static_cast<int>(style.seed % 97u);
    std::vector<Color> coarse(std::size_t(cw) * ch);
    std::vector<float> density(std::size_t(cw) * ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            vec3 p{static_cast<float>(x) / static_cast<float>(cw - 1) * 2.2f * aspect,
                   static_cast<float>(y) / static_cast<float>(ch - 1) * 2.2f, 0.37f * static_cast<float>(so)};
            // A broad glow shaped by domain-warped detail: soft clouds with wisps at their edges.
            vec3 w{fbm(p * 0.8f, 4, so), fbm(p * 0.8f + vec3(5.2f, 1.3f, 0.0f), 4, so), 0.0f};
            float broad = fbm(p * 0.55f + w * 0.5f, 3, so + 4) * 0.5f + 0.5f;
            float detail = fbm(p * 1.4f + w * 1.2f, 5, so + 1) * 0.5f + 0.5f;
            float amount = smoothstep(0.4f, 0.78f, broad) * (0.45f + 0.55f * smoothstep(0.35f, 0.75f, detail));
            amount = std::pow(amount, 1.3f) * style.nebula_amount;
            float hue = fbm(p * 0.6f + vec3(9.1f, 2.7f, 0.0f), 3, so + 2) * 0.5f + 0.5f;
            Color neb = mix(style.nebula_a, style.nebula_b, smoothstep(0.3f, 0.7f, hue));
            // Dark dust lanes cut the brightest parts.
            float dust = smoothstep(0.55f, 0.8f, fbm(p * 2.3f + w, 4, so + 3) * 0.5f + 0.5f);
            amount *= 1.0f - 0.6f * dust;
            coarse[std::size_t(y) * cw + x] = {style.deep.r + neb.r * amount, style.deep.g + neb.g * amount,
                                               style.deep.b + neb.b * amount, 1.0f};
            density[std::size_t(y) * cw + x] = amount;
        }
    // The stretched sky is the canvas itself: a second full-size float image would double the
    // painting's memory for nothing.
    Canvas canvas(width, height, upsample(coarse, cw, ch, width, height));
    ArtRandom dither_noise(style.seed + 7u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = canvas.at(x, y);
            // A soft vignette keeps the eye on the middle of the field.
            float u = (static_cast<float>(x) / static_cast<float>(width) - 0.5f) * 2.0f;
            float v = (static_cast<float>(y) / static_cast<float>(height) - 0.5f) * 2.0f;
            float k = 1.0f - 0.3f * (u * u + v * v) * 0.5f;
            // Dither below one step of 8 bits, or the dark gradients band into contour lines.
            float dither = (dither_noise.uniform() - 0.5f) / 255.0f;
            canvas.at(x, y) = {c.r * k + dither, c.g * k + dither, c.b * k + dither, 1.0f};
        }
    auto density_at = [&](float sx, float sy) {
        int gx = std::clamp(static_cast<int>(sx / static_cast<float>(width) * static_cast<float>(cw)), 0, cw - 1);
        int gy = std::clamp(static_cast<int>(sy / static_cast<float>(height) * static_cast<float>(ch)), 0, ch - 1);
        return density[std::size_t(gy) * cw + gx];
    };
    // Stars: mostly faint single pixels, a few brighter ones with a small halo; more of them
    // where the nebula glows, as in a real star-forming cloud.
    ArtRandom random(style.seed * 2654435761u + 1u);
    const int candidates = static_cast<int>(style.star_density * static_cast<float>(width * height) / 1000.0f);
    for (int i = 0; i < candidates; ++i) {
        float sx = random.uniform() * static_cast<float>(width);
        float sy = random.uniform() * static_cast<float>(height);
        float brightness = std::pow(random.uniform(), 3.0f);
        float tint = random.uniform();
        float keep = random.uniform();
        float local = density_at(sx, sy);
        if (keep > 0.55f + 0.45f * std::min(local * 2.0f, 1.0f)) continue;
        Color star = tint < 0.3f ? rgb(0.75f, 0.85f, 1.0f) : tint < 0.85f ? rgb(1.0f, 1.0f, 1.0f) : rgb(1.0f, 0.88f, 0.7f);
        // Faint and small, so that trace dots never pass for stars.
        float peak = 0.2f + 0.8f * brightness;
        float radius = brightness > 0.6f ? 1.3f : brightness > 0.25f ? 0.8f : 0.5f;
        int x0 = static_cast<int>(sx);
        int y0 = static_cast<int>(sy);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int px = x0 + dx;
                int py = y0 + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                float ddx = static_cast<float>(px) + 0.5f - sx;
                float ddy = static_cast<float>(py) + 0.5f - sy;
                float glow = peak * std::exp(-(ddx * ddx + ddy * ddy) / (radius * radius));
                Color& c = canvas.at(px, py);
                c = {std::min(c.r + star.r * glow, 1.0f), std::min(c.g + star.g * glow, 1.0f),
                     std::min(c.b + star.b * glow, 1.0f), 1.0f};
            }
    }
    return canvas.texture(style.name);
}

engine::TexturePtr hull_plating(int size) {
    Canvas canvas(size, size);
    const int panels = 4;
    const float cell = static_cast<float>(size) / panels;
    ArtRandom random(0x9a7e1u);
    std::vector<float> tone(panels * panels);
    for (float& t : tone) t = random.between(0.86f, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = static_cast<float>(x) + 0.5f;
            float fy = static_cast<float>(y) + 0.5f;
            // Panels are offset every other row, like real plating.
            int row = static_cast<int>(fy / cell);
            float shifted = fx + (row % 2 ? cell * 0.5f : 0.0f);
            int col = static_cast<int>(shifted / cell) % panels;
            float lx = std::fmod(shifted, cell);
            float ly = std::fmod(fy, cell);
            float edge = std::min(std::min(lx, cell - lx), std::min(ly, cell - ly));
            float seam = smoothstep(0.6f, 1.6f, edge);
            // Tileable grime: noise that wraps with the texture.
            float g = stb_perlin_noise3_wrap_nonpow2(fx / size * 8.0f, fy / size * 8.0f, 0.5f, 8, 8, 0, 0) * 0.5f + 0.5f;
            float v = 0.86f * tone[std::size_t(row % panels) * panels + col] * (0.55f + 0.45f * seam) * (0.93f + 0.1f * g);
            float rivet = 0.0f;
            for (float cx : {3.0f, cell - 3.0f})
                for (float cy : {3.0f, cell - 3.0f}) rivet = std::max(rivet, 1.0f - smoothstep(0.6f, 1.4f, std::hypot(lx - cx, ly - cy)));
            v = v * (1.0f - 0.35f * rivet) + 0.12f * rivet;
            canvas.at(x, y) = {v, v, v, 1.0f};
        }
    return canvas.texture("Hull_Plating", true);
}

}  // namespace content::art
