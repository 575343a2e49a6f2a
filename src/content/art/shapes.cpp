/*
 * Builds the basic solids and surfaces that models are put together from, each function adding its
 * triangles to the caller's MeshBuilder. Lofts, slabs, boxes and frustums are faceted: they work
 * out corner points and a point inside the solid, and leave the winding to the builder's
 * facing-out methods. Spheres, tori, rings, quads and panels add vertices with their own normals
 * and texture coordinates, so there the order of indices in the code itself decides which side is
 * the front. The icosphere can do either.
 */
#include "content/art/shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/assert.hpp"

namespace content::art {

using engine::vec2;
using engine::vec3;

namespace {

constexpr float two_pi = 6.28318530717959f;

/// Two unit axes perpendicular to `n` and to each other, (a × b) = n.
void basis_of(vec3 n, vec3& a, vec3& b) {
    // The helper must not run along n, or the cross product shrinks to zero and cannot be
    // normalised. For n = (0, 1, 0) the x axis steps in.
    vec3 helper = std::fabs(n.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
    a = glm::normalize(glm::cross(helper, n));
    b = glm::cross(n, a);
}

// Stretches a profile point by the section's half sizes about its centre: x = 1, half_width = 2
// and unit.x = 0.5 give 2.
vec3 section_point(const Section& s, vec2 unit) {
    return {s.x + s.half_width * unit.x, s.y + s.half_height * unit.y, s.z};
}

// Both half sizes must be zero. A section with just one at zero is a line and still gets quads,
// whose zero-area triangles flat_triangle drops.
bool is_point(const Section& s) { return s.half_width <= 0.0f && s.half_height <= 0.0f; }

}  // namespace

// Corners run anticlockwise on the unit circle from (1, 0). Belly flattens the lower half only: 0
// keeps it, 1 presses it onto the x axis, and 0.5 moves the corner at y = -0.87 to about -0.43.
std::vector<vec2> polygon_profile(int corners, float belly) {
    std::vector<vec2> points;
    for (int i = 0; i < corners; ++i) {
        float a = two_pi * static_cast<float>(i) / static_cast<float>(corners);
        vec2 p{std::cos(a), std::sin(a)};
        if (p.y < 0.0f) p.y *= 1.0f - belly;
        points.push_back(p);
    }
    return points;
}

// Joins each pair of neighbouring sections with one wall face per profile edge, then closes the
// two ends. The profile is taken as a closed loop, and sections are joined in the order given.
void add_loft(MeshBuilder& mesh, std::span<const Section> sections, std::span<const vec2> profile) {
    ENGINE_ASSERT(sections.size() >= 2 && profile.size() >= 3, "a loft needs two sections and a profile");
    const std::size_t n = profile.size();
    for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
        const Section& a = sections[s];
        const Section& b = sections[s + 1];
        // The midpoint between the two section centres tells outwards from inwards, so the profile
        // has to surround its own origin.
        vec3 inside{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
        for (std::size_t i = 0; i < n; ++i) {
            vec2 u0 = profile[i];
            vec2 u1 = profile[(i + 1) % n];
            vec3 a0 = section_point(a, u0), a1 = section_point(a, u1);
            vec3 b0 = section_point(b, u0), b1 = section_point(b, u1);
            // At a point section a0 and a1 coincide, so a single triangle closes the wall to the
            // tip. If both sections are points, the triangle has no area and is dropped.
            if (is_point(a))
                mesh.flat_triangle_facing_out(a0, b0, b1, inside);
            else if (is_point(b))
                mesh.flat_triangle_facing_out(a0, a1, b0, inside);
            else
                mesh.flat_quad_facing_out(a0, a1, b1, b0, inside);
        }
    }
    // The fan starts at the first profile point, so the profile should be convex.
    auto cap = [&](const Section& end, const Section& neighbour) {
        if (is_point(end)) return;
        std::vector<vec3> corners;
        for (vec2 u : profile) corners.push_back(section_point(end, u));
        // Half way towards the neighbour, not on the cap itself: a point in the cap's own plane
        // would make the facing test zero and leave the winding to the corner order.
        vec3 inside{end.x, end.y, (end.z + neighbour.z) * 0.5f};
        mesh.flat_polygon_facing_out(corners, inside);
    };
    cap(sections.front(), sections[1]);
    cap(sections.back(), sections[sections.size() - 2]);
}

// Sweeps a flat outline along depth_axis between two depths. Since faces are turned by the inside
// point, the outline may run either way round and from may be larger than to.
void add_slab(MeshBuilder& mesh, std::span<const vec2> outline, vec3 u_axis, vec3 v_axis, vec3 depth_axis, float from,
              float to) {
    ENGINE_ASSERT(outline.size() >= 3, "a slab needs an outline");
    // The average of the corners lies inside any convex outline; for one with deep notches it may
    // fall outside, and faces would then turn the wrong way.
    vec2 centroid{0.0f};
    for (vec2 p : outline) centroid += p;
    centroid /= static_cast<float>(outline.size());
    auto at = [&](vec2 p, float depth) { return u_axis * p.x + v_axis * p.y + depth_axis * depth; };
    vec3 inside = at(centroid, (from + to) * 0.5f);
    std::vector<vec3> bottom;
    std::vector<vec3> top;
    for (vec2 p : outline) {
        bottom.push_back(at(p, from));
        top.push_back(at(p, to));
    }
    mesh.flat_polygon_facing_out(bottom, inside);
    mesh.flat_polygon_facing_out(top, inside);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        std::size_t j = (i + 1) % outline.size();
        mesh.flat_quad_facing_out(bottom[i], bottom[j], top[j], top[i], inside);
    }
}

// A slab with its outline in x and z and its depth along y. The sizes are halves: half = (1, 2, 3)
// gives a box 2 wide, 4 high and 6 long.
void add_box(MeshBuilder& mesh, vec3 centre, vec3 half) {
    const std::array<vec2, 4> outline{vec2{-half.x, -half.z}, vec2{half.x, -half.z}, vec2{half.x, half.z},
                                      vec2{-half.x, half.z}};
    // add_slab measures its axes from the origin, so the centre's x and z go into the outline and
    // its y into the depth range.
    std::array<vec2, 4> shifted{};
    for (std::size_t i = 0; i < outline.size(); ++i) shifted[i] = outline[i] + vec2{centre.x, centre.z};
    add_slab(mesh, shifted, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, centre.y - half.y, centre.y + half.y);
}

void add_frustum(MeshBuilder& mesh, vec3 base, vec3 tip, float base_radius, float tip_radius, int segments) {
    vec3 axis = tip - base;
    float length = glm::length(axis);
    // Checked before the division below, which a zero length would spoil.
    ENGINE_ASSERT(length > 0.0f && segments >= 3, "a frustum needs a length and three sides");
    vec3 n = axis / length;
    vec3 a;
    vec3 b;
    basis_of(n, a, b);
    vec3 inside = (base + tip) * 0.5f;
    std::vector<vec3> ring0;
    std::vector<vec3> ring1;
    for (int i = 0; i < segments; ++i) {
        float angle = two_pi * static_cast<float>(i) / static_cast<float>(segments);
        vec3 dir = a * std::cos(angle) + b * std::sin(angle);
        ring0.push_back(base + dir * base_radius);
        ring1.push_back(tip + dir * tip_radius);
    }
    for (int i = 0; i < segments; ++i) {
        auto j = static_cast<std::size_t>((i + 1) % segments);
        auto k = static_cast<std::size_t>(i);
        // With no tip radius the upper ring collapses into one point, so each side is a single
        // triangle and no tip cap is needed.
        if (tip_radius <= 0.0f)
            mesh.flat_triangle_facing_out(ring0[k], ring0[j], tip, inside);
        else
            mesh.flat_quad_facing_out(ring0[k], ring0[j], ring1[j], ring1[k], inside);
    }
    mesh.flat_polygon_facing_out(ring0, inside);
    if (tip_radius > 0.0f) mesh.flat_polygon_facing_out(ring1, inside);
}

// Lays a grid of rings + 1 rows by segments + 1 columns, with v = 0 at +y. Eight segments and four
// rings give 45 vertices and 48 triangles. Position and normal share one direction, so shading is
// smooth.
void add_uv_sphere(MeshBuilder& mesh, float radius, int segments, int rings) {
    ENGINE_ASSERT(segments >= 3 && rings >= 2, "a sphere needs three segments and two rings");
    // The seam column is doubled (u = 0 and u = 1) so that the texture wraps without a smear.
    std::vector<std::uint32_t> index;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float theta = v * two_pi * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float phi = u * two_pi;
            // planet_surface computes its directions with this same formula; changing one alone
            // would shift textures on the sphere.
            vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi)};
            index.push_back(mesh.vertex(n * radius, n, {u, v}));
        }
    }
    auto at = [&](int r, int s) { return index[static_cast<std::size_t>(r * (segments + 1) + s)]; };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Seen from outside, u grows anticlockwise about +y and v grows downwards.
            if (r > 0) mesh.triangle(at(r, s), at(r + 1, s), at(r, s + 1));
            // A pole row has all its vertices in one place, so the first triangle is left out at
            // the top and this one at the bottom, where they would have no area.
            if (r + 1 < rings) mesh.triangle(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
}

// Starts from an icosahedron and splits each face into four per level, pushing new points out to
// the sphere. Vertices go from 12 to 42 to 162 and faces from 20 to 80 to 320, so the cost grows
// quickly.
void add_icosphere(MeshBuilder& mesh, vec3 centre, float radius, int subdivisions, bool faceted) {
    // The golden ratio: with it, the twelve corners below are those of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<vec3> points{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (vec3& p : points) p = glm::normalize(p);
    std::vector<std::array<std::uint32_t, 3>> faces{
        {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < subdivisions; ++level) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // Two faces walk their common edge in opposite directions. Sorting the pair gives both
            // the same key, so they share one midpoint instead of adding it twice.
            auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            auto i = static_cast<std::uint32_t>(points.size() - 1);
            midpoints.emplace(key, i);
            return i;
        };
        std::vector<std::array<std::uint32_t, 3>> finer;
        for (auto [a, b, c] : faces) {
            std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all wound like their parent. This order
            // has to hold, because nothing later turns a face outwards.
            finer.push_back({a, ab, ca});
            finer.push_back({b, bc, ab});
            finer.push_back({c, ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    if (faceted) {
        for (auto [a, b, c] : faces)
            mesh.flat_triangle(centre + points[a] * radius, centre + points[b] * radius, centre + points[c] * radius);
        return;
    }
    std::vector<std::uint32_t> index;
    for (vec3 p : points) {
        // Longitude and latitude of the point: +x gives (0.5, 0.5) and +y gives v = 0.
        float u = 0.5f + std::atan2(p.z, p.x) / two_pi;
        float v = 0.5f - std::asin(p.y) / (two_pi * 0.5f);
        index.push_back(mesh.vertex(centre + p * radius, p, {u, v}));
    }
    for (auto [a, b, c] : faces) mesh.triangle(index[a], index[b], index[c]);
}

// Sweeps a circle of minor_radius round the axis at major_radius. The grid doubles its last row
// and column, so that u and v both reach 1 where the surface closes.
void add_torus(MeshBuilder& mesh, vec3 centre, vec3 axis, float major_radius, float minor_radius, int segments,
               int sides) {
    vec3 n = glm::normalize(axis);
    vec3 a;
    vec3 b;
    basis_of(n, a, b);
    std::vector<std::uint32_t> index;
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments);
        vec3 out = a * std::cos(u * two_pi) + b * std::sin(u * two_pi);
        for (int k = 0; k <= sides; ++k) {
            float v = static_cast<float>(k) / static_cast<float>(sides);
            // Starts pointing away from the axis and turns towards n, so a quarter of the way
            // round the tube the normal is n itself.
            vec3 normal = out * std::cos(v * two_pi) + n * std::sin(v * two_pi);
            index.push_back(mesh.vertex(centre + out * major_radius + normal * minor_radius, normal, {u, v}));
        }
    }
    auto at = [&](int s, int k) { return index[static_cast<std::size_t>(s * (sides + 1) + k)]; };
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            // Steps in s run along b and steps in k along n; b × n = a points out of the tube,
            // which makes this order the front.
            mesh.triangle(at(s, k), at(s + 1, k), at(s + 1, k + 1));
            mesh.triangle(at(s, k), at(s + 1, k + 1), at(s, k + 1));
        }
}

// A flat disc with a hole, visible from both sides. u runs once round from start_axis and v from
// the inner edge to the outer.
void add_ring(MeshBuilder& mesh, vec3 centre, vec3 normal, vec3 start_axis, float inner_radius, float outer_radius,
              int segments) {
    vec3 n = glm::normalize(normal);
    // Removes the part of start_axis that lies along n: with n = +y, (1, 1, 0) becomes (1, 0, 0).
    // The axis must not be parallel to the normal, or nothing is left to normalise.
    vec3 a = glm::normalize(start_axis - n * glm::dot(start_axis, n));
    vec3 b = glm::cross(n, a);
    for (int side = 0; side < 2; ++side) {
        // Each side needs vertices of its own, since a shared vertex could hold only one of the
        // two opposite normals.
        vec3 facing = side == 0 ? n : -n;
        std::vector<std::uint32_t> index;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            vec3 dir = a * std::cos(u * two_pi) + b * std::sin(u * two_pi);
            index.push_back(mesh.vertex(centre + dir * inner_radius, facing, {u, 0.0f}));
            index.push_back(mesh.vertex(centre + dir * outer_radius, facing, {u, 1.0f}));
        }
        for (int s = 0; s < segments; ++s) {
            // Every step added an inner and then an outer vertex, so step s starts at 2s; the
            // doubled last step keeps i + 3 in range.
            auto i = static_cast<std::size_t>(2 * s);
            std::uint32_t in0 = index[i], out0 = index[i + 1], in1 = index[i + 2], out1 = index[i + 3];
            // Going round from a towards b is anticlockwise seen from +n.
            if (side == 0) {
                mesh.triangle(in0, out0, out1);
                mesh.triangle(in0, out1, in1);
            } else {
                mesh.triangle(in0, out1, out0);
                mesh.triangle(in0, in1, out1);
            }
        }
    }
}

// The axes reach from the centre to the edges, so the quad is twice as long as each. Its front
// looks along u_axis × v_axis, and swapping the two turns it round.
void add_quad(MeshBuilder& mesh, vec3 centre, vec3 u_axis, vec3 v_axis, bool two_sided) {
    vec3 n = glm::normalize(glm::cross(u_axis, v_axis));
    std::uint32_t a = mesh.vertex(centre - u_axis - v_axis, n, {0, 0});
    std::uint32_t b = mesh.vertex(centre + u_axis - v_axis, n, {1, 0});
    std::uint32_t c = mesh.vertex(centre + u_axis + v_axis, n, {1, 1});
    std::uint32_t d = mesh.vertex(centre - u_axis + v_axis, n, {0, 1});
    mesh.triangle(a, b, c);
    mesh.triangle(a, c, d);
    if (!two_sided) return;
    // The back keeps the same texture coordinates per corner, so an image appears mirrored from
    // behind.
    a = mesh.vertex(centre - u_axis - v_axis, -n, {0, 0});
    b = mesh.vertex(centre + u_axis - v_axis, -n, {1, 0});
    c = mesh.vertex(centre + u_axis + v_axis, -n, {1, 1});
    d = mesh.vertex(centre - u_axis + v_axis, -n, {0, 1});
    mesh.triangle(a, c, b);
    mesh.triangle(a, d, c);
}

// Takes its corners in order round the edge, in either direction; normal alone decides which side
// is the front and how it is lit.
void add_panel(MeshBuilder& mesh, const std::array<vec3, 4>& corners, const std::array<vec2, 4>& uvs, vec3 normal,
               bool two_sided) {
    vec3 n = glm::normalize(normal);
    // The first three corners give the winding as passed in, so they must not lie on one line. A
    // negative result means they run clockwise seen from the normal's side.
    bool reversed = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0.0f;
    for (int side = 0; side < (two_sided ? 2 : 1); ++side) {
        vec3 facing = side == 0 ? n : -n;
        std::array<std::uint32_t, 4> i{};
        for (std::size_t k = 0; k < 4; ++k) i[k] = mesh.vertex(corners[k], facing, uvs[k]);
        // Flips the order when exactly one of the two holds: corners given in reverse, or the back
        // being drawn. Reversed corners on the back cancel out and keep the given order.
        if (reversed != (side == 1)) {
            mesh.triangle(i[0], i[2], i[1]);
            mesh.triangle(i[0], i[3], i[2]);
        } else {
            mesh.triangle(i[0], i[1], i[2]);
            mesh.triangle(i[0], i[2], i[3]);
        }
    }
}

}  // namespace content::art
