#pragma once

#include <array>
#include <span>
#include <vector>

#include "content/art/mesh_builder.hpp"

namespace content::art {

/// One cross-section of a lofted body: its place along the body's z axis, its centre in x and y
/// and its half extents. A section of size zero is a point (a nose or a tail tip).
struct Section {
    float z;
    float half_width;
    float half_height;
    float y = 0.0f;
    float x = 0.0f;
};

/// A body lofted through `sections` (in order along z) with the convex cross-section
/// `profile` (unit points around the centre, in x and y), flat-shaded; open ends are capped.
void add_loft(MeshBuilder& mesh, std::span<const Section> sections, std::span<const engine::vec2> profile);

/// A convex outline extruded into a slab: `outline` points are (u, v) coordinates along the
/// axes `u_axis` and `v_axis`; the slab runs from `from` to `to` along `depth_axis`.
void add_slab(MeshBuilder& mesh, std::span<const engine::vec2> outline, engine::vec3 u_axis, engine::vec3 v_axis,
              engine::vec3 depth_axis, float from, float to);

/// An axis-aligned box around `centre` with half extents `half`.
void add_box(MeshBuilder& mesh, engine::vec3 centre, engine::vec3 half);

/// A flat-shaded prism or frustum from `base` to `tip`: radius `base_radius` at the base and
/// `tip_radius` at the tip (0 gives a cone), `segments` sides, both ends capped.
void add_frustum(MeshBuilder& mesh, engine::vec3 base, engine::vec3 tip, float base_radius, float tip_radius,
                 int segments);

/// A smooth sphere of latitude rings, with longitude/latitude texture coordinates
/// (u from 0 to 1 around +y from +x towards −z, v from 0 at +y to 1 at −y).
void add_uv_sphere(MeshBuilder& mesh, float radius, int segments, int rings);

/// A smooth or faceted sphere subdivided from an icosahedron.
void add_icosphere(MeshBuilder& mesh, engine::vec3 centre, float radius, int subdivisions, bool faceted);

/// A smooth torus around the axis `axis` through `centre`.
void add_torus(MeshBuilder& mesh, engine::vec3 centre, engine::vec3 axis, float major_radius, float minor_radius,
               int segments, int sides);

/// A flat ring in the plane through `centre` perpendicular to `normal`, seen from both sides;
/// texture u runs once around (starting on `start_axis`), v from 0 at the inner edge to 1 at
/// the outer.
void add_ring(MeshBuilder& mesh, engine::vec3 centre, engine::vec3 normal, engine::vec3 start_axis, float inner_radius,
              float outer_radius, int segments);

/// A flat quad through `centre` spanned by `u_axis` and `v_axis` (half lengths included), front
/// side towards u × v, texture (0, 0) at centre − u − v and (1, 1) at centre + u + v; with
/// `two_sided` also a back side.
void add_quad(MeshBuilder& mesh, engine::vec3 centre, engine::vec3 u_axis, engine::vec3 v_axis, bool two_sided);

/// A flat convex quad with given corners and texture coordinates, its front facing `normal`
/// (the corners may come in either order round the quad); with `two_sided` also a back side.
void add_panel(MeshBuilder& mesh, const std::array<engine::vec3, 4>& corners, const std::array<engine::vec2, 4>& uvs,
               engine::vec3 normal, bool two_sided);

/// Unit points of a convex cross-section with `corners` corners, flattened underneath by
/// `belly` (0 round, 0.3 flatter), first corner on +x.
std::vector<engine::vec2> polygon_profile(int corners, float belly = 0.0f);

}  // namespace content::art
