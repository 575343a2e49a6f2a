#pragma once

#include <string>

#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace content {

/// A UV sphere centred on the origin: `rings` bands from pole to pole, `segments` around.
engine::MeshPtr make_sphere(std::string name, float radius, int rings = 12, int segments = 18);
/// A flat rectangle in the x-z plane, facing +y, centred on the origin.
engine::MeshPtr make_quad(std::string name, float width, float depth);
/// A square texture shading from `top` to `bottom` with a sprinkle of stars placed by `seed`.
engine::TexturePtr make_sky_texture(std::string name, int size, unsigned seed, const unsigned char top[3],
                                    const unsigned char bottom[3]);

}  // namespace content
