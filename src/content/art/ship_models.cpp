#include "content/art/ship_models.hpp"

#include <array>

#include "content/art/shapes.hpp"

namespace content::art {

using engine::vec2;
using engine::vec3;

namespace {

// Designs are modelled with x to the right, y up and z forward, 6 units long at most.

/// A slab outline and its mirror image across x = 0.
void add_mirrored_slab(MeshBuilder& mesh, std::vector<vec2> outline, vec3 u, vec3 v, vec3 depth, float from, float to) {
    add_slab(mesh, outline, u, v, depth, from, to);
    // Mirroring x: for (x, z) outlines flip u; for outlines in the (z, y) plane the depth is x.
    if (u.x != 0.0f) {
        for (vec2& p : outline) p.x = -p.x;
        add_slab(mesh, outline, u, v, depth, from, to);
    } else {
        add_slab(mesh, outline, u, v, depth, -to, -from);
    }
}

/// An engine flame behind a nozzle at `nozzle`, `length` long and `width` wide: two crossed
/// quads, so that it reads from above and from the side.
void add_flame(MeshBuilder& mesh, vec3 nozzle, float length, float width) {
    vec3 centre = nozzle + vec3(0, 0, -length * 0.5f);
    vec3 along{0, 0, -length * 0.5f};
    add_quad(mesh, centre, along, {width * 0.5f, 0, 0}, true);
    add_quad(mesh, centre, along, {0, width * 0.5f, 0}, true);
}

struct DesignBuilders {
    MeshBuilder hull;
    MeshBuilder trim;
    MeshBuilder canopy;
    MeshBuilder flames;

    ShipMeshes build(const std::string& name, const glm::mat3& frame) const {
        return {hull.build(name + "_Hull", frame), trim.build(name + "_Trim", frame),
                canopy.build(name + "_Canopy", frame), flames.build(name + "_Flames", frame)};
    }
};

const vec3 x_axis{1, 0, 0};
const vec3 y_axis{0, 1, 0};
const vec3 z_axis{0, 0, 1};

/// Balanced interceptor: a dart hull, swept wings with tip fins, one engine.
DesignBuilders falcon() {
    DesignBuilders d;
    const auto hull_profile = polygon_profile(6, 0.3f);
    const std::array<Section, 6> body{{{2.75f, 0, 0, 0.02f},
                                       {1.7f, 0.32f, 0.24f, 0.04f},
                                       {0.4f, 0.58f, 0.42f, 0.06f},
                                       {-1.2f, 0.66f, 0.46f, 0.04f},
                                       {-2.1f, 0.52f, 0.36f, 0.02f},
                                       {-2.3f, 0.42f, 0.3f, 0.02f}}};
    add_loft(d.hull, body, hull_profile);
    add_mirrored_slab(d.hull, {{0.45f, 0.6f}, {2.6f, -1.4f}, {2.6f, -1.9f}, {0.5f, -1.7f}}, x_axis, z_axis, y_axis,
                      -0.1f, 0.02f);
    add_mirrored_slab(d.trim, {{-1.05f, 0.0f}, {-1.9f, 0.0f}, {-2.05f, 0.6f}, {-1.7f, 0.6f}}, z_axis, y_axis, x_axis,
                      2.52f, 2.68f);
    add_frustum(d.trim, {0, 0.02f, -2.25f}, {0, 0.02f, -2.5f}, 0.34f, 0.28f, 8);
    // A dorsal spine between canopy and engine.
    add_loft(d.trim, std::array<Section, 3>{{{-0.7f, 0, 0, 0.45f}, {-1.3f, 0.08f, 0.1f, 0.46f}, {-2.1f, 0.06f, 0.06f, 0.36f}}},
             polygon_profile(4));
    const std::array<Section, 4> glass{{{1.35f, 0, 0, 0.36f}, {0.9f, 0.2f, 0.14f, 0.43f}, {0.1f, 0.26f, 0.2f, 0.46f},
                                        {-0.6f, 0.16f, 0.1f, 0.42f}}};
    add_loft(d.canopy, glass, polygon_profile(6, 0.9f));
    add_flame(d.flames, {0, 0.02f, -2.5f}, 0.5f, 0.6f);
    return d;
}

/// Flying wing: a broad delta with two engine pods and twin tails.
DesignBuilders manta() {
    DesignBuilders d;
    const std::array<Section, 5> body{{{2.3f, 0, 0, 0.05f},
                                       {1.4f, 0.42f, 0.22f, 0.06f},
                                       {0.0f, 0.7f, 0.34f, 0.04f},
                                       {-1.4f, 0.62f, 0.3f, 0.02f},
                                       {-1.9f, 0.45f, 0.22f, 0.02f}}};
    add_loft(d.hull, body, polygon_profile(8, 0.4f));
    add_mirrored_slab(d.hull, {{0.3f, 1.6f}, {2.95f, -1.2f}, {2.75f, -1.85f}, {0.4f, -1.5f}}, x_axis, z_axis, y_axis,
                      -0.07f, 0.06f);
    for (float x : {-1.05f, 1.05f}) {
        const std::array<Section, 4> pod{{{0.7f, 0, 0, 0.06f, x},
                                          {0.3f, 0.22f, 0.2f, 0.06f, x},
                                          {-1.6f, 0.26f, 0.22f, 0.06f, x},
                                          {-1.85f, 0.22f, 0.18f, 0.06f, x}}};
        add_loft(d.trim, pod, polygon_profile(6));
        add_flame(d.flames, {x, 0.06f, -1.85f}, 0.75f, 0.42f);
    }
    add_mirrored_slab(d.trim, {{-0.8f, 0.15f}, {-1.7f, 0.15f}, {-1.9f, 0.75f}, {-1.55f, 0.75f}}, z_axis, y_axis, x_axis,
                      1.01f, 1.09f);
    const std::array<Section, 4> glass{{{1.5f, 0, 0, 0.22f}, {1.0f, 0.22f, 0.12f, 0.28f}, {0.2f, 0.26f, 0.16f, 0.3f},
                                        {-0.4f, 0.0f, 0.0f, 0.26f}}};
    add_loft(d.canopy, glass, polygon_profile(6, 0.9f));
    return d;
}

/// Heavy gunship: an armoured octagonal hull, side pods with long cannons, three engines.
DesignBuilders bastion() {
    DesignBuilders d;
    const std::array<Section, 5> body{{{2.2f, 0.28f, 0.2f, 0.0f},
                                       {1.6f, 0.6f, 0.4f, 0.0f},
                                       {-0.6f, 0.85f, 0.55f, 0.05f},
                                       {-2.0f, 0.75f, 0.5f, 0.05f},
                                       {-2.3f, 0.6f, 0.4f, 0.05f}}};
    add_loft(d.hull, body, polygon_profile(8, 0.5f));
    for (float x : {-1.55f, 1.55f}) {
        add_box(d.hull, {x, 0.0f, -0.6f}, {0.38f, 0.3f, 1.3f});
        add_box(d.trim, {x * 0.72f, 0.0f, -0.6f}, {0.42f, 0.1f, 0.7f});
        add_frustum(d.trim, {x, 0.05f, 0.7f}, {x, 0.05f, 2.55f}, 0.13f, 0.1f, 6);
        add_frustum(d.trim, {x, 0.05f, 2.3f}, {x, 0.05f, 2.6f}, 0.17f, 0.17f, 6);
        add_frustum(d.trim, {x, 0.0f, -1.9f}, {x, 0.0f, -2.1f}, 0.26f, 0.22f, 6);
        add_flame(d.flames, {x, 0.0f, -2.1f}, 0.6f, 0.42f);
    }
    add_frustum(d.trim, {0, 0.05f, -2.3f}, {0, 0.05f, -2.5f}, 0.36f, 0.3f, 8);
    add_flame(d.flames, {0, 0.05f, -2.5f}, 0.5f, 0.62f);
    const std::array<Section, 4> bridge{{{0.5f, 0, 0, 0.52f}, {0.1f, 0.32f, 0.16f, 0.6f}, {-1.0f, 0.36f, 0.2f, 0.62f},
                                         {-1.3f, 0.3f, 0.14f, 0.6f}}};
    add_loft(d.canopy, bridge, polygon_profile(6, 0.9f));
    return d;
}

/// The computer's raider: a bulky diamond spine with forked prongs, forward-swept crimson
/// blades edged in glowing ember, and a burning eye.
DesignBuilders reaver() {
    DesignBuilders d;
    const auto diamond = polygon_profile(4);
    const std::array<Section, 5> spine{{{1.4f, 0.32f, 0.24f},
                                        {0.4f, 0.72f, 0.48f},
                                        {-0.9f, 0.7f, 0.46f},
                                        {-1.9f, 0.45f, 0.3f},
                                        {-2.3f, 0.3f, 0.2f}}};
    add_loft(d.hull, spine, diamond);
    for (float side : {-1.0f, 1.0f}) {
        // Forked prongs that curve in towards the front.
        const std::array<Section, 3> prong{{{0.5f, 0.26f, 0.22f, 0.0f, 0.55f * side},
                                            {1.7f, 0.2f, 0.17f, 0.0f, 0.66f * side},
                                            {2.9f, 0.0f, 0.0f, 0.0f, 0.3f * side}}};
        add_loft(d.hull, prong, diamond);
    }
    const std::vector<vec2> blade{{0.55f, 0.1f}, {2.7f, 1.2f}, {2.9f, 0.75f}, {0.6f, -1.4f}};
    add_mirrored_slab(d.hull, blade, x_axis, z_axis, y_axis, -0.07f, 0.05f);
    add_mirrored_slab(d.trim, {{0.4f, -1.2f}, {1.6f, -2.45f}, {1.25f, -2.75f}, {0.4f, -1.95f}}, x_axis, z_axis, y_axis,
                      -0.05f, 0.05f);
    add_frustum(d.trim, {0, 0.36f, -0.4f}, {0, 0.9f, -1.6f}, 0.16f, 0.0f, 4);
    add_frustum(d.trim, {0, 0.0f, -2.15f}, {0, 0.0f, -2.4f}, 0.32f, 0.26f, 6);
    // Ember strips along the blades' leading edges and a glowing eye slit: the ship's face.
    for (float side : {-1.0f, 1.0f}) {
        vec3 root{blade[0].x * side, 0.06f, blade[0].y};
        vec3 tip{blade[1].x * side, 0.06f, blade[1].y};
        vec3 inward{0.0f, 0.0f, -0.14f};
        add_panel(d.flames, {root, tip, tip + inward, root + inward}, {vec2{0.05f, 0.4f}, vec2{0.05f, 0.4f}, vec2{0.05f, 0.6f}, vec2{0.05f, 0.6f}},
                  y_axis, false);
    }
    add_panel(d.flames, {vec3{-0.4f, 0.49f, 0.35f}, vec3{0.4f, 0.49f, 0.35f}, vec3{0.3f, 0.44f, 0.62f}, vec3{-0.3f, 0.44f, 0.62f}},
              {vec2{0.05f, 0.35f}, vec2{0.05f, 0.35f}, vec2{0.05f, 0.65f}, vec2{0.05f, 0.65f}}, y_axis, false);
    add_flame(d.flames, {0, 0.0f, -2.4f}, 0.55f, 0.6f);
    const std::array<Section, 3> glass{{{1.0f, 0, 0, 0.32f}, {0.75f, 0.14f, 0.08f, 0.4f}, {0.45f, 0.0f, 0.0f, 0.44f}}};
    add_loft(d.canopy, glass, diamond);
    return d;
}

}  // namespace

glm::mat3 player_ship_frame() { return glm::mat3(vec3(-1, 0, 0), vec3(0, 0, -1), vec3(0, -1, 0)); }

ShipMeshes player_ship_meshes(ShipDesign design) {
    switch (design) {
        case ShipDesign::falcon: return falcon().build("Falcon", player_ship_frame());
        case ShipDesign::manta: return manta().build("Manta", player_ship_frame());
        case ShipDesign::bastion: return bastion().build("Bastion", player_ship_frame());
    }
    return {};
}

ShipMeshes enemy_ship_meshes() { return reaver().build("Reaver", glm::mat3(1.0f)); }

}  // namespace content::art
