#pragma once

#include <string>

#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace content {

/// A UV sphere centred on the origin: `rings` bands from pole to pole, `segments` around.
engine::MeshPtr make_sphere(std::string name, float radius, int rings = 12, int segments = 18);
/// A flat rectangle in the x-z plane, facing +y, centred on the origin.
engine::MeshPtr make_quad(std::string name, float width, float depth);

}  // namespace content
