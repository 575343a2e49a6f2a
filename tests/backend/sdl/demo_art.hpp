#pragma once

#include <memory>

#include "engine/core/color.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

// Stand-in art for the renderer's demo scene: simple meshes and procedural textures.
namespace demo {

/// A sphere of radius 1 with normals and uvs (u around, v from the south pole up).
engine::MeshPtr make_sphere(int rings, int segments);

/// A flat grid in the xz plane, `width` × `depth`, centred on the origin, facing +y, with one
/// vertex per grid point.
engine::MeshPtr make_grid(float width, float depth, int columns, int rows);

/// A starry night sky with a nebula.
engine::TexturePtr make_sky(int width, int height);

/// A banded gas giant between two colours, for a lit sphere.
engine::TexturePtr make_planet(int width, int height, engine::Color light, engine::Color dark, float seed);

/// A round badge with a soft edge and transparent corners (tests straight alpha in widgets).
engine::TexturePtr make_badge(int size);

}  // namespace demo
