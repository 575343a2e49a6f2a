#include "content/fog_plane.hpp"

#include <memory>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "game/fog/fog_of_war_manager.hpp"

namespace content {
namespace {

// The lattice covers what the battle camera sees (x about ±50, z about -8..48) with a margin, and is
// fine enough (about 0.5 units between vertices) for soft round edges at a shot's radius of 5.
constexpr int columns = 201;
constexpr int rows = 121;
constexpr float half_width = 55.0f;
constexpr float half_depth = 33.0f;
// Above the tallest planet (radius 10 at scale 0.5) and below the camera.
constexpr engine::vec3 plane_position{0.0f, 12.0f, 20.0f};

engine::MeshPtr fog_lattice() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "FogOfWar lattice";
    mesh->positions.reserve(static_cast<std::size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            float x = -half_width + 2.0f * half_width * static_cast<float>(c) / (columns - 1);
            float z = -half_depth + 2.0f * half_depth * static_cast<float>(r) / (rows - 1);
            mesh->positions.emplace_back(x, 0.0f, z);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh->uvs.emplace_back(static_cast<float>(c) / (columns - 1), static_cast<float>(r) / (rows - 1));
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            auto at = [](int rr, int cc) { return static_cast<std::uint32_t>(rr * columns + cc); };
            mesh->indices.insert(mesh->indices.end(), {at(r, c), at(r + 1, c), at(r, c + 1)});
            mesh->indices.insert(mesh->indices.end(), {at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
        }
    }
    mesh->set_colors(std::vector<engine::Color>(mesh->positions.size(), engine::Color{0, 0, 0, 1}));
    return mesh;
}

}  // namespace

engine::SceneObject& build_fog_of_war(engine::Scene& scene, engine::SceneObject& main_camera) {
    engine::SceneObject& plane = scene.create("FogOfWar");
    plane.set_position(plane_position);
    auto material = std::make_shared<engine::Material>();
    material->name = "Fog";
    material->shader = engine::ShaderKind::vertex_color;
    material->color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    plane.add<engine::MeshRenderer>(fog_lattice(), material);
    auto& fog = main_camera.add<game::FogOfWarManager>();
    fog.m_fogOfWarPlane = &plane;
    return plane;
}

}  // namespace content
