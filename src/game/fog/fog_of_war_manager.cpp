#include "game/fog/fog_of_war_manager.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/object_names.hpp"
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
    if (engine::SceneObject* app = scene().find_by_name(names::app_manager)) m_app_manager = app->find<AppManager>();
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
    m_world_matrix = glm::mat4(0.0f);  // forces the world positions and the alphas to be taken again
    refresh_world_positions();
    UpdateColor();
}

engine::vec3 FogOfWarManager::vertex_world(std::size_t i) const {
    return engine::vec3(m_world_matrix * engine::vec4(m_vertices[i], 1.0f));
}

engine::vec3 FogOfWarManager::seen_on_field(engine::vec3 world, engine::vec3 eye) const {
    // The plane hangs above the field under a perspective camera: a vertex covers the field point
    // behind it on the camera's line of sight, and that point is what its alpha must be measured
    // from, or the clear circles would sit off the ship and the shots on screen.
    if (!m_perspective || !(eye.y > world.y) || !(world.y > 0.0f)) return engine::vec3(world.x, 0.0f, world.z);
    return eye + (world - eye) * (eye.y / (eye.y - world.y));
}

void FogOfWarManager::refresh_world_positions() {
    engine::SceneObject* plane = m_fogOfWarPlane.get();
    if (plane == nullptr) return;
    const glm::mat4 matrix = plane->world_matrix();
    m_perspective = object().find<engine::Camera>() != nullptr;
    const engine::vec3 eye = object().position();
    if (matrix == m_world_matrix && eye == m_eye && m_world.size() == m_vertices.size()) return;
    m_world_matrix = matrix;
    m_eye = eye;
    m_world.resize(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) m_world[i] = seen_on_field(vertex_world(i), eye);
    m_grid.build(m_world, grid_cell_size);
    take_alphas_into_slots();
}

void FogOfWarManager::take_alphas_into_slots() {
    const std::vector<engine::Color>& current = colors();
    m_slot_alpha.resize(current.size());
    m_cell_darkest.assign(m_grid.cell_count(), 0.0f);
    m_grid.for_each_cell([&](std::size_t cell, std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t k = first; k < last; ++k) {
            m_slot_alpha[k] = current[m_grid.point(k)].a;
            m_cell_darkest[cell] = std::max(m_cell_darkest[cell], m_slot_alpha[k]);
        }
    });
    m_block_darkest.assign(m_grid.block_count(), 0.0f);
    for (std::size_t cell = 0; cell < m_cell_darkest.size(); ++cell) {
        float& darkest = m_block_darkest[m_grid.block_of(cell)];
        darkest = std::max(darkest, m_cell_darkest[cell]);
    }
}

void FogOfWarManager::on_frame() {
    if (!m_mesh) return;
    refresh_world_positions();
    AppManager* app = m_app_manager.get();
    const std::int32_t mode = app != nullptr ? app->Actual_Level : 0;
    engine::SceneObject* ship_1 = scene().find_by_tag(tags::player_ship(1));
    if (mode == two_players) {
        engine::SceneObject* ship_2 = scene().find_by_tag(tags::player_ship(2));
        if (ship_1 != nullptr && ship_2 != nullptr) {
            ChangeAlpha(*ship_1, ship_radius);
            ChangeAlpha(*ship_2, ship_radius);
        }
    } else if (ship_1 != nullptr) {
        ChangeAlpha(*ship_1, ship_radius);
    }

    if (!(services().clock.time() > WaitTillTime)) return;
    // Nothing in the loop changes the mode; with two players every shot uncovers, whoever
    // fired it.
    const bool every_shot = (app != nullptr ? app->Actual_Level : 0) == two_players;
    // ChangeAlpha makes and removes no objects, so the shots are walked in the scene's index.
    // Each visit only ever lowers alphas towards the nearest pass, so the order of the visits
    // does not change the fog; visiting the shots by where they are, rather than in the order
    // they were fired, keeps the part of the fog that one visit reads at hand for the next.
    m_visits.clear();
    engine::SceneObject* last = nullptr;
    scene().for_each_with_tag(tags::shot, [&](engine::SceneObject& shot) {
        if (!every_shot) {
            const GO_Bullet_Plasma* plasma = shot.find<GO_Bullet_Plasma>();
            if (plasma == nullptr || plasma->Shooting_Player != 1) return;
        }
        const engine::vec3 at = shot.position();
        const auto order = static_cast<std::uint32_t>(m_visits.size());
        m_visits.push_back(Visit{static_cast<std::uint32_t>(m_grid.block_at(engine::vec2(at.x, at.z))), order, at});
        last = &shot;
    });
    if (last == nullptr) return;
    // By block, each block's visits in the scene's order: one counting pass, as there are far
    // fewer blocks than a battle has shots.
    // (A grid without points puts every point in block 0.)
    m_block_visits_start.assign(std::max<std::size_t>(m_grid.block_count(), 1) + 1, 0);
    for (const Visit& visit : m_visits) ++m_block_visits_start[visit.block + 1];
    for (std::size_t b = 1; b < m_block_visits_start.size(); ++b) m_block_visits_start[b] += m_block_visits_start[b - 1];
    m_visits_by_block.resize(m_visits.size());
    for (const Visit& visit : m_visits) m_visits_by_block[m_block_visits_start[visit.block]++] = visit;
    const auto last_order = static_cast<std::uint32_t>(m_visits.size() - 1);
    for (const Visit& visit : m_visits_by_block) {
        const std::size_t visited = uncover(visit.at, shot_radius);
        if (visit.order == last_order) m_last_visited = visited;
    }
    m_player = last;
}

void FogOfWarManager::ChangeAlpha(engine::SceneObject& object, float radius) {
    m_player = &object;
    m_last_visited = uncover(object.position(), radius);
}

std::size_t FogOfWarManager::uncover(engine::vec3 p, float radius) {
    const float r2 = radius * radius;
    std::vector<engine::Color>& colors = m_mesh->edit_colors();
    std::size_t visited = 0;
    const engine::vec2 centre(p.x, p.z);
    // Only the vertices in the grid cells that meet the circle can change, and the test is the
    // same as for a visit of every vertex, so the result is too. A block (or a cell) with nothing
    // darker than the nearest alpha the circle could give there stays as it is; once the stream
    // of shots has cleared the field that is nearly every block a shot meets.
    m_grid.for_each_block_near(centre, radius, [&](std::size_t block, float block_d2) {
        if (m_block_darkest[block] <= block_d2 / r2) return;
        m_grid.for_each_cell_near(block, centre, radius,
                                  [&](std::size_t cell, float nearest_d2, std::uint32_t first, std::uint32_t last) {
            // No vertex of the cell is nearer than nearest_d2, so none would get an alpha below
            // nearest_d2 / r2: a cell with nothing darker than that stays as it is.
            if (m_cell_darkest[cell] <= nearest_d2 / r2) return;
            float darkest = 0.0f;
            for (std::uint32_t k = first; k < last; ++k) {
                const float dx = m_grid.x(k) - p.x;
                const float dz = m_grid.z(k) - p.z;
                const float d2 = dx * dx + dz * dz;
                float& alpha = m_slot_alpha[k];
                if (d2 < r2 && d2 / r2 < alpha) {
                    alpha = d2 / r2;
                    colors[m_grid.point(k)].a = alpha;
                }
                darkest = std::max(darkest, alpha);
            }
            m_cell_darkest[cell] = darkest;
            visited += last - first;
        });
        float block_darkest = 0.0f;
        m_grid.for_each_cell_of(block, [&](std::size_t cell) { block_darkest = std::max(block_darkest, m_cell_darkest[cell]); });
        m_block_darkest[block] = block_darkest;
    });
    UpdateColor();
    return visited;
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
