#include "content/primitive_meshes.hpp"

#include <cmath>
#include <cstdint>

namespace content {

engine::MeshPtr make_sphere(std::string name, float radius, int rings, int segments) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    const float pi = 3.14159265f;
    for (int r = 0; r <= rings; ++r) {
        const float polar = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            engine::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return mesh;
}

engine::MeshPtr make_quad(std::string name, float width, float depth) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    const float x = width * 0.5f, z = depth * 0.5f;
    mesh->positions = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    mesh->normals.assign(4, engine::vec3(0, 1, 0));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

engine::TexturePtr make_sky_texture(std::string name, int size, unsigned seed, const unsigned char top[3],
                                    const unsigned char bottom[3]) {
    auto texture = engine::Texture::make(std::move(name), size, size);
    for (int y = 0; y < size; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(size - 1);
        auto mix = [&](int i) {
            return static_cast<std::uint8_t>(static_cast<float>(top[i]) * (1.0f - t) + static_cast<float>(bottom[i]) * t);
        };
        for (int x = 0; x < size; ++x) texture->set(x, y, mix(0), mix(1), mix(2));
    }
    // A small linear congruential walk: the same stars on every run, no draw from the game's
    // random source (which would shift every later draw).
    std::uint32_t state = seed * 2654435761u + 1u;
    for (int i = 0; i < size * size / 48; ++i) {
        state = state * 1664525u + 1013904223u;
        const int x = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(size));
        state = state * 1664525u + 1013904223u;
        const int y = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(size));
        const auto glow = static_cast<std::uint8_t>(160 + (state >> 26));
        texture->set(x, y, glow, glow, glow);
    }
    return texture;
}

}  // namespace content
