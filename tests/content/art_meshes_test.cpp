/*
 * Checks the shape of the art library's meshes: that each is well formed, and that models point
 * the way, keep the size and lie in the plane that these tests fix. Small helpers look a part up
 * by name, average its vertices, measure how far a model reaches and pick the vertex farthest
 * along an axis. Tests mostly read the library returned by art() and turn single vertices with a
 * quaternion, without a scene. One test instead clones a template into a test engine, so the
 * engine's own transforms are checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/art/art_library.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/test_engine.hpp"

namespace {

using content::art::art;
using content::art::Model;
using engine::vec3;

// An unknown name records a failure yet still returns the first part's mesh, so the caller runs on
// with a valid reference. This relies on the model having at least one part.
const engine::Mesh& part_mesh(const Model& model, const std::string& name) {
    for (const auto& part : model.parts)
        if (part.name == name) return *part.mesh;
    ADD_FAILURE() << "no part " << name;
    return *model.parts.front().mesh;
}

// A plain average of the stored vertices, so a position stored several times weighs more. The mesh
// must not be empty, or the division is by zero.
vec3 centroid(const engine::Mesh& mesh) {
    vec3 sum(0.0f);
    for (vec3 p : mesh.positions) sum += p;
    return sum / static_cast<float>(mesh.positions.size());
}

// The result is the largest single coordinate, not a distance from the origin: a vertex (2, -3, 1)
// gives 3, though its length is about 3.7. Parts are measured in their own coordinates, without
// any offset.
float extent(const Model& model) {
    float e = 0.0f;
    for (const auto& part : model.parts)
        for (vec3 p : part.mesh->positions) e = std::max({e, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return e;
}

// The ship's nose: the hull vertex farthest along the model's own forward axis.
vec3 nose_of(const engine::Mesh& hull, vec3 forward) {
    return *std::max_element(hull.positions.begin(), hull.positions.end(),
                             [&](vec3 a, vec3 b) { return glm::dot(a, forward) < glm::dot(b, forward); });
}

}  // namespace

TEST(ArtMeshes, EveryMeshIsWellFormedAndFacesOutwards) {
    for (const auto& mesh : art().meshes()) {
        SCOPED_TRACE(mesh->name);
        // The assertions stop the test at the first failure because the loops below index all
        // these arrays together. A count divisible by three keeps t + 2 in range, and every index
        // must name an existing vertex.
        ASSERT_FALSE(mesh->positions.empty());
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->positions.size());
        for (vec3 n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        // A triangle's winding must agree with its normals, or the renderer culls the wrong side.
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            std::uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            vec3 face = glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]);
            // The cross product is twice the triangle's area in length. A triangle collapsed to a
            // line or point has no usable direction, so its winding can't be judged.
            if (glm::length(face) < 1e-6f) continue;
            // Summing the three corner normals judges a smooth-shaded triangle by their average.
            // Only the sign of the dot product counts, so neither vector needs normalising.
            vec3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
            ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(ArtMeshes, PlayerShipsFaceTheHeadingTheyArePlacedWith) {
    for (const auto& ship_class : art().ship_classes) {
        SCOPED_TRACE(ship_class.name);
        const Model& model = ship_class.variants.front();
        const engine::Mesh& hull = part_mesh(model, "Hull");
        vec3 nose = nose_of(hull, {0, -1, 0});
        EXPECT_LE(extent(model), 3.0f);
        EXPECT_GT(-nose.y, 2.0f) << "the nose lies along local -y";
        for (float h : {0.0f, 90.0f, -90.0f, 180.0f, 33.0f}) {
            // Only the third angle changes with the heading: 0 must turn the nose to world +x and
            // 90 to +z, as the vector below spells out.
            engine::quat r = engine::quat_from_euler({90.0f, -90.0f, h});
            vec3 heading{std::cos(glm::radians(h)), 0.0f, std::sin(glm::radians(h))};
            // Both vectors have length one, so a dot product above 0.99 allows the nose to stray
            // about 8 degrees at most.
            EXPECT_GT(glm::dot(glm::normalize(r * nose), heading), 0.99f) << "heading " << h;
            // The canopy sits on top, towards the camera above the field.
            EXPECT_GT((r * centroid(part_mesh(model, "Canopy"))).y, (r * centroid(hull)).y) << "heading " << h;
        }
    }
}

TEST(ArtMeshes, EnemyShipFacesMinusXWithItsMuzzleAhead) {
    const Model& model = art().enemy_ship;
    const engine::Mesh& hull = part_mesh(model, "Hull");
    // This model's nose lies along local +z, unlike the player ships' -y. A turn of -90 degrees
    // about y carries +z to -x.
    engine::quat r = engine::quat_from_euler({0.0f, -90.0f, 0.0f});
    EXPECT_LE(extent(model), 3.0f);
    EXPECT_GT(glm::dot(glm::normalize(r * nose_of(hull, {0, 0, 1})), vec3(-1, 0, 0)), 0.99f);
    EXPECT_GT((r * centroid(part_mesh(model, "Canopy"))).y, (r * centroid(hull)).y);
    vec3 muzzle = r * art().enemy_muzzle;
    EXPECT_NEAR(muzzle.x, -5.0f, 1e-4f);
    EXPECT_GT(glm::length(art().enemy_muzzle), extent(model)) << "shots must leave clear of the hull";
}

// Drives the real scene: a ship template assembled from the library and cloned as the battle
// does puts its muzzle where the nose points.
TEST(ArtMeshes, ClonedShipTemplateAimsItsNoseAtItsMuzzle) {
    test::TestEngine t;
    engine::TemplateNode root("Ship");
    content::art::add_model(root, art().ship_classes[1].variants[2]);
    root.add_child("Shot_Spawn").local_position = art().player_muzzle;
    engine::ObjectTemplate ship(std::move(root));
    // The clone stands away from the origin, so its position is subtracted from world points below
    // before they are compared as directions. At heading 30 the muzzle direction must be about
    // (0.866, 0, 0.5).
    auto& clone = t.scene().instantiate(ship, {-35.0f, 0.0f, 21.0f}, vec3{90.0f, -90.0f, 30.0f});
    t.step();
    engine::SceneObject* hull = clone.find_child("Hull");
    engine::SceneObject* muzzle = clone.find_child("Shot_Spawn");
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(muzzle, nullptr);
    auto* renderer = hull->find<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    vec3 nose = hull->transform_point(nose_of(*renderer->mesh, {0, -1, 0}));
    vec3 centre = clone.position();
    vec3 to_muzzle = glm::normalize(muzzle->position() - centre);
    EXPECT_GT(glm::dot(glm::normalize(nose - centre), to_muzzle), 0.99f);
    EXPECT_NEAR(to_muzzle.x, std::cos(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(to_muzzle.z, std::sin(glm::radians(30.0f)), 1e-3f);
}

TEST(ArtMeshes, GaugeIsAUnitWedgeAlongYInTheFieldPlane) {
    const engine::Mesh& gauge = part_mesh(art().colors.front().gauge, "Gauge");
    // The bounds start beyond the expected range so that the first vertex replaces them. Vertices
    // with negative y feed far_width and the rest near_width, each keeping its largest |x|.
    float lo = 1e9f, hi = -1e9f, far_width = 0.0f, near_width = 0.0f;
    for (vec3 p : gauge.positions) {
        EXPECT_EQ(p.z, 0.0f);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        (p.y < 0.0f ? far_width : near_width) = std::max(p.y < 0.0f ? far_width : near_width, std::fabs(p.x));
    }
    EXPECT_FLOAT_EQ(lo, -0.5f);
    EXPECT_FLOAT_EQ(hi, 0.5f);
    EXPECT_GT(far_width, near_width) << "the wedge widens away from the ship";
}

TEST(ArtMeshes, AuraRingsTheShipInTheFieldPlane) {
    const engine::Mesh& ring = part_mesh(art().colors.front().aura, "Ring");
    float inner = 1e9f;
    for (vec3 p : ring.positions) {
        EXPECT_EQ(p.z, 0.0f);
        inner = std::min(inner, std::hypot(p.x, p.y));
    }
    for (const auto& ship_class : art().ship_classes) {
        // The radius is taken in the x-y plane, ignoring z, and scaled by 0.9. A ship whose
        // farthest vertex lies 3 from the axis therefore needs a ring whose vertices all lie
        // beyond 2.7.
        float ship_radius = 0.0f;
        for (const auto& part : ship_class.variants.front().parts)
            for (vec3 p : part.mesh->positions) ship_radius = std::max(ship_radius, std::hypot(p.x, p.y) * 0.9f);
        EXPECT_GT(inner, ship_radius) << ship_class.name;
    }
}

TEST(ArtMeshes, PlanetIsASphereOfRadiusTwenty) {
    const engine::Mesh& planet = part_mesh(art().planet, "Surface");
    for (std::size_t i = 0; i < planet.positions.size(); ++i) {
        ASSERT_NEAR(glm::length(planet.positions[i]), 20.0f, 1e-3f);
        // With a unit normal the dot product is 20 times the cosine of the angle between normal
        // and radius, so 19.99 permits under 2 degrees of tilt and rejects normals that point
        // inwards.
        ASSERT_GT(glm::dot(planet.normals[i], planet.positions[i]), 19.99f);
    }
    EXPECT_EQ(art().planet.parts.front().material, art().planet_materials.front());
}

TEST(ArtMeshes, ShotsAndTracesStaySmallAndCheap) {
    for (const auto& color : art().colors) {
        SCOPED_TRACE(color.text);
        EXPECT_LT(extent(color.shot), 1.0f);
        for (const auto& trace : color.traces) {
            const engine::Mesh& dot = part_mesh(trace, "Dot");
            EXPECT_LE(dot.positions.size(), 8u);
            // Large enough to read as the player's path, not a star; well apart at a dot per five frames.
            EXPECT_LE(extent(trace), 0.8f);
            for (vec3 n : dot.normals) EXPECT_GT(n.y, 0.99f) << "dots face the camera above";
        }
    }
}
