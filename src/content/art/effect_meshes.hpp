#pragma once

#include "engine/core/color.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

// Meshes for shots, traces, the turn aura, the strength gauge, power-ups and the fog. Shots,
// trace dots and explosions are cloned without rotation, so their flat parts face +y, the
// camera above the field.

/// The bright core of a shot: a small smooth sphere (radius 0.3).
engine::MeshPtr shot_core_mesh();
/// A shot's glow: a quad facing +y, 1.8 units across, for an additive glow texture.
engine::MeshPtr shot_halo_mesh();
/// One trace dot: a single quad facing +y, `radius` in half-width (four vertices, so that tens
/// of thousands stay cheap).
engine::MeshPtr trace_dot_mesh(float radius);

/// The turn aura of a player ship, in the ship's local axes: a ring in the local x–y plane
/// (the field plane once placed) round the ship, radius 3.3 to 4.3, seen from both sides.
engine::MeshPtr aura_mesh();
/// The strength gauge, in the ship's local axes: a wedge in the local x–y plane, one unit long
/// along y and centred on its origin, widening towards −y (away from the ship), seen from both
/// sides; v = 0 at the far end.
engine::MeshPtr gauge_mesh();

/// A unit quad in the x–y plane (−0.5 to 0.5), facing −z and +z, for overlays shown in 3D.
engine::MeshPtr overlay_quad_mesh();

/// The fog plane: a grid of `columns` × `rows` cells over `width` × `depth` units of the x–z
/// plane, centred on its origin, facing +y, every vertex opaque black.
engine::MeshPtr fog_plane_mesh(float width, float depth, int columns, int rows);

/// Power-up shapes, each within a radius of 1.5 and meant to spin on any axis.
struct PowerUpMeshes {
    engine::MeshPtr symbol;   // the lit shape
    engine::MeshPtr accents;  // small parts in a second material
    engine::MeshPtr bubble;   // a faint additive shell round it
};
/// "health": a three-armed cross, readable from every side.
PowerUpMeshes health_power_up_meshes();
/// "Bullet": a pair of shells, for the double shot.
PowerUpMeshes bullet_power_up_meshes();
/// "NoTrace": a prohibition ring struck through a row of trace dots.
PowerUpMeshes no_trace_power_up_meshes();

}  // namespace content::art
