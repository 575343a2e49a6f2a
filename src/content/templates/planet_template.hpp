#pragma once

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/object_template.hpp"

namespace content {

/// Radius of the planet model at scale 1, in field units: the layout clearances treat 20 × scale
/// as the planet's size, so the model must match for them to be gaps between surfaces.
inline constexpr float planet_model_radius = 20.0f;

/// A UV sphere of `radius` around the origin with outward normals; `rings` ≥ 2 bands from pole
/// to pole and `segments` ≥ 3 around.
engine::MeshPtr make_sphere_mesh(float radius, int rings = 16, int segments = 24);

/// The planet template: a root object "Planet" tagged "Obstacle_Planet" with the planet
/// component and a sphere collision volume of the model's radius (the pick ray must name the
/// root), and a first child "Model" whose renderer draws `sphere_mesh` with `material` (the
/// layout builder replaces that material). A plain sphere of radius 20 when no mesh is given.
engine::ObjectTemplate make_planet_template(engine::MeshPtr sphere_mesh = nullptr,
                                            engine::MaterialPtr material = nullptr);

}  // namespace content
