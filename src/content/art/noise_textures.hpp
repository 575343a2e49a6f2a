#pragma once

#include <cstdint>

#include "engine/core/color.hpp"
#include "engine/render/texture.hpp"

namespace content::art {

/// The planet surfaces.
enum class PlanetSurface { rocky, icy, gas_banded, lava, oceanic };

/// An equirectangular planet surface for the UV sphere (u round the equator, v from pole to
/// pole), sampled from 3D noise on the sphere so that it has no seam and no pinched poles.
engine::TexturePtr planet_surface(PlanetSurface kind, int width, int height, std::uint32_t seed);

/// How one battle background looks.
struct BackgroundStyle {
    const char* name;
    engine::Color deep;        // the empty sky
    engine::Color nebula_a;    // main nebula colour
    engine::Color nebula_b;    // secondary colour, mixed in by a second noise
    float nebula_amount;       // 0 none … 1 heavy
    float star_density;        // stars per thousand pixels
    std::uint32_t seed;
};

/// A star field with a nebula: domain-warped noise at a quarter of the resolution (nebulae
/// are smooth, so this costs nothing visible) under stars drawn at full resolution.
engine::TexturePtr background(const BackgroundStyle& style, int width, int height);

/// Grey hull plating that tiles: panels with seams, rivets and a little grime, about 0.85 bright
/// so that a material's colour shows nearly as given.
engine::TexturePtr hull_plating(int size);

}  // namespace content::art
