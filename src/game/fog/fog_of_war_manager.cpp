#include "game/fog/fog_of_war_manager.hpp"

#include <algorithm>

#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/combat/go_bullet_plasma.hpp"

namespace game {
namespace {

constexpr float ship_radius = 10.0f;
constexpr float shot_radius = 5.0f;
constexpr std::int32_t two_players = -2;
// About two fog vertices per cell side on the plane the battle uses: small enough that a circle's
// cells hold few vertices outside it, large enough that the cells stay few.
constexpr float grid_cell_size = 1.25f;

}  // namespace

void FogOfWarManager::on_start() {
    if (engine::SceneObject* app = scene().find_by_name("App_Manager")) m_app_manager = app->find<AppManager>();
    Initialize();
}

void FogOfWarManager::Initialize() {
    engine::SceneObject* plane = m_fogOfWarPlane.get();
    engine::MeshRenderer* renderer = plane != nullptr ? plane->find<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr) return;  // the battle scene always gives the plane a mesh
    // The plane's own instance, so that colour changes touch this plane only.
    renderer->own_mesh();
    m_mesh = renderer->mesh;
    m_vertices = m_mesh->positions;
    m_mesh->set_colors(std::vector<engine::Color>(m_vertices.size(), engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    m_world_matrix = glm::mat4(0.0f);  // forces the world positions to be taken again
    refresh_world_positions();
    UpdateColor();
}

engine::vec3 FogOfWarManager::vertex_world(std::size_t i) const {
    return engine::vec3(m_world_matrix * engine::vec4(m_vertices[i], 1.0f));
}

void FogOfWarManager::refresh_world_positions() {
    engine::SceneObject* plane = m_fogOfWarPlane.get();
    if (plane == nullptr) return;
    glm::mat4 matrix = plane->world_matrix();
    if (matrix == m_world_matrix && m_world.size() == m_vertices.size()) return;
    m_world_matrix = matrix;
    m_world.resize(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) m_world[i] = vertex_world(i);
    m_grid.build(m_world, grid_cell_size);
}

void FogOfWarManager::on_frame() {
    if (!m_mesh) return;
    AppManager* app = m_app_manager.get();
    const std::int32_t mode = app != nullptr ? app->Actual_Level : 0;
    engine::SceneObject* ship_1 = scene().find_by_tag("Spaceship_Playable_1");
    if (mode == two_players) {
        engine::SceneObject* ship_2 = scene().find_by_tag("Spaceship_Playable_2");
        if (ship_1 != nullptr && ship_2 != nullptr) {
            ChangeAlpha(*ship_1, ship_radius);
            ChangeAlpha(*ship_2, ship_radius);
        }
    } else if (ship_1 != nullptr) {
        ChangeAlpha(*ship_1, ship_radius);
    }

    if (!(services().clock.time() > WaitTillTime)) return;
    for (engine::SceneObject* shot : scene().find_all_by_tag("Bullet_Plasma")) {
        const GO_Bullet_Plasma* plasma = shot->find<GO_Bullet_Plasma>();
        const std::int32_t shooter = plasma != nullptr ? plasma->Shooting_Player : 0;
        const std::int32_t mode_now = app != nullptr ? app->Actual_Level : 0;
        if (shooter == 1 || mode_now == two_players) ChangeAlpha(*shot, shot_radius);
    }
}

void FogOfWarManager::ChangeAlpha(engine::SceneObject& object, float radius) {
    m_player = &object;
    const engine::vec3 p = object.position();
    const float r2 = radius * radius;
    refresh_world_positions();
    std::vector<engine::Color>& colors = m_mesh->edit_colors();
    std::size_t visited = 0;
    // Only the vertices in the grid cells that meet the circle can change; the test is the same
    // as for a visit of every vertex, so the result is too.
    m_grid.for_each_near(engine::vec2(p.x, p.z), radius, [&](std::uint32_t i) {
        ++visited;
        const engine::vec3& v = m_world[i];
        const float dx = v.x - p.x;
        const float dz = v.z - p.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < r2) colors[i].a = std::min(colors[i].a, d2 / r2);
    });
    m_last_visited = visited;
    UpdateColor();
}

void FogOfWarManager::UpdateColor() {
    if (m_mesh) m_mesh->colors_changed();
}

void FogOfWarManager::dump_fields(engine::Json& out) const {
    out["WaitTillTime"] = WaitTillTime;
    out["m_fogLayer"] = m_fogLayer;
    std::size_t clear = 0;
    if (m_mesh)
        for (const engine::Color& c : colors()) clear += c.a < 1.0f ? 1 : 0;
    out["vertices"] = m_vertices.size();
    out["uncovered_vertices"] = clear;
}

}  // namespace game
