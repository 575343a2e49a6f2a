/*
 * Builds the battle's small meshes: each function fills its own MeshBuilder with shapes, then
 * names and returns the result, so the calls share no changing state and may come in any order.
 * Two orientations are in use. The halo, dots and fog lie in the x–z plane facing +y, while the
 * aura, gauge and overlay lie in the x–y plane with normal −z. A power-up is three meshes round
 * one origin, kept apart so that each can have its own material.
 */
#include "content/art/effect_meshes.hpp"

#include "content/art/shapes.hpp"

namespace content::art {

using engine::vec2;
using engine::vec3;

namespace {

// Seen from above, field x is to the right and field z to the top of the screen; a quad spanned
// by +x and −z faces +y.
const vec3 right{1, 0, 0};
// The order matters: right × screen_up is (1, 0, 0) × (0, 0, −1) = (0, 1, 0), so swapping the two
// or negating one would reverse the facing.
const vec3 screen_up{0, 0, -1};

engine::MeshPtr bubble_mesh(const char* name) {
    MeshBuilder m;
    add_icosphere(m, vec3(0.0f), 1.85f, 2, false);
    return m.build(name);
}

}  // namespace

engine::MeshPtr shot_core_mesh() {
    MeshBuilder m;
    add_icosphere(m, vec3(0.0f), 0.3f, 1, false);
    return m.build("Shot_Core");
}

engine::MeshPtr shot_halo_mesh() {
    MeshBuilder m;
    add_quad(m, vec3(0.0f), right * 0.9f, screen_up * 0.9f, false);
    return m.build("Shot_Halo");
}

engine::MeshPtr trace_dot_mesh(float radius) {
    MeshBuilder m;
    add_quad(m, vec3(0.0f), right * radius, screen_up * radius, false);
    return m.build("Trace_Dot");
}

// The normal is local −z because that is the top of a player ship.
engine::MeshPtr aura_mesh() {
    MeshBuilder m;
    add_ring(m, vec3(0.0f), {0, 0, -1}, {1, 0, 0}, 3.3f, 4.3f, 64);
    return m.build("Aura");
}

// The wedge is 1.7 wide at y = −0.5 and 0.6 wide at y = 0.5. Its unit length makes a y scale equal
// to its length, but it grows from the middle: scaled by 4 it spans −2 to 2, so holding the near
// end still also takes a shift of half the length.
engine::MeshPtr gauge_mesh() {
    MeshBuilder m;
    constexpr float far_half = 0.85f;
    constexpr float near_half = 0.3f;
    add_panel(m, {vec3{-far_half, -0.5f, 0}, vec3{far_half, -0.5f, 0}, vec3{near_half, 0.5f, 0}, vec3{-near_half, 0.5f, 0}},
              {vec2{0, 0}, vec2{1, 0}, vec2{1, 1}, vec2{0, 1}}, {0, 0, -1}, true);
    return m.build("Firing_Arc");
}

// Here v falls from 1 at y = −0.5 to 0 at y = 0.5, the reverse of the gauge.
engine::MeshPtr overlay_quad_mesh() {
    MeshBuilder m;
    add_panel(m, {vec3{-0.5f, -0.5f, 0}, vec3{0.5f, -0.5f, 0}, vec3{0.5f, 0.5f, 0}, vec3{-0.5f, 0.5f, 0}},
              {vec2{0, 1}, vec2{1, 1}, vec2{1, 0}, vec2{0, 0}}, {0, 0, -1}, true);
    return m.build("Overlay_Quad");
}

// Both counts must be at least 1, since u and v divide by them. Cells share their corners, so a
// grid of 2 × 1 cells has 3 × 2 = 6 vertices.
engine::MeshPtr fog_plane_mesh(float width, float depth, int columns, int rows) {
    MeshBuilder m;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            float u = static_cast<float>(c) / static_cast<float>(columns);
            float v = static_cast<float>(r) / static_cast<float>(rows);
            m.vertex({(u - 0.5f) * width, 0.0f, (0.5f - v) * depth}, {0, 1, 0}, {u, v});
        }
    // Must match the order in which the loop above adds vertices, columns + 1 to a row: with 4
    // columns, row 1, column 2 is vertex 7.
    auto at = [&](int r, int c) { return static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Row r runs along +x at the far (+z) side; the next row is nearer the bottom.
            m.triangle(at(r, c), at(r + 1, c + 1), at(r + 1, c));
            m.triangle(at(r, c), at(r, c + 1), at(r + 1, c + 1));
        }
    auto mesh = m.build("Fog_Plane");
    // Sized from the built mesh, so that every vertex has a colour; alpha 1 is full cover.
    mesh->set_colors(std::vector<engine::Color>(mesh->positions.size(), engine::Color{0, 0, 0, 1}));
    return mesh;
}

PowerUpMeshes health_power_up_meshes() {
    MeshBuilder symbol;
    add_box(symbol, vec3(0.0f), {1.3f, 0.38f, 0.38f});
    add_box(symbol, vec3(0.0f), {0.38f, 1.3f, 0.38f});
    add_box(symbol, vec3(0.0f), {0.38f, 0.38f, 1.3f});
    MeshBuilder accents;
    add_icosphere(accents, vec3(0.0f), 0.6f, 1, true);
    return {symbol.build("Health_Cross"), accents.build("Health_Core"), bubble_mesh("Health_Bubble")};
}

// Each shell is a cylinder up to z = 0.4, then a cone to a point at 1.35. The casing is 0.05 wider
// than the body and overlaps its end by 0.05, so no gap shows between them.
PowerUpMeshes bullet_power_up_meshes() {
    MeshBuilder symbol;
    MeshBuilder accents;
    for (float x : {-0.55f, 0.55f}) {
        add_frustum(symbol, {x, 0, -1.1f}, {x, 0, 0.4f}, 0.38f, 0.38f, 10);
        add_frustum(symbol, {x, 0, 0.4f}, {x, 0, 1.35f}, 0.38f, 0.0f, 10);
        add_frustum(accents, {x, 0, -1.3f}, {x, 0, -1.05f}, 0.43f, 0.43f, 10);
    }
    return {symbol.build("Bullet_Shells"), accents.build("Bullet_Casings"), bubble_mesh("Bullet_Bubble")};
}

PowerUpMeshes no_trace_power_up_meshes() {
    MeshBuilder symbol;
    add_torus(symbol, vec3(0.0f), {0, 0, 1}, 1.25f, 0.22f, 32, 8);
    // The bar ends 0.9 × √2 ≈ 1.27 from the centre, within the ring's tube (1.03 to 1.47), so it
    // joins the ring without sticking out.
    add_frustum(symbol, {-0.9f, 0.9f, 0}, {0.9f, -0.9f, 0}, 0.2f, 0.2f, 8);
    MeshBuilder accents;
    for (float x : {-0.75f, -0.28f, 0.28f, 0.75f}) add_icosphere(accents, {x, 0, 0}, 0.16f, 1, true);
    return {symbol.build("NoTrace_Sign"), accents.build("NoTrace_Dots"), bubble_mesh("NoTrace_Bubble")};
}

}  // namespace content::art
