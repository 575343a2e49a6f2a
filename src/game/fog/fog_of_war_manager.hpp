#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/fog/vertex_grid.hpp"

namespace game {

class AppManager;

/// The fog of dark battles, on "Main Camera": a plane of vertex colours whose alpha hides the
/// field (1 hidden, 0 clear). The player's ship and shots wipe it away around themselves; what
/// has been uncovered stays uncovered until Initialize closes it again.
class FogOfWarManager final : public engine::ComponentOf<FogOfWarManager> {
public:
    engine::Ref<engine::SceneObject> m_fogOfWarPlane;
    /// The object most recently passed to ChangeAlpha.
    engine::Ref<engine::SceneObject> m_player;
    /// Kept with the settings; nothing reads it.
    std::uint32_t m_fogLayer = 0;
    /// Shots uncover only while the game clock is past this time.
    float WaitTillTime = 0.0f;

    void on_start() override;
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    /// Closes the whole fog.
    void Initialize();

    /// Alpha of vertex i (tests and the dump).
    float alpha(std::size_t i) const { return colors()[i].a; }
    std::size_t vertex_count() const { return m_vertices.size(); }
    /// Vertices visited by the last ChangeAlpha (the cost figure of the fog).
    std::size_t last_visited() const { return m_last_visited; }
    /// World position of vertex i through the plane's current transform.
    engine::vec3 vertex_world(std::size_t i) const;
    /// The field point (y = 0) that vertex i covers as the camera sees it; the point its alpha is
    /// measured from. Without a camera on this object, the vertex's own x and z.
    engine::vec3 vertex_on_field(std::size_t i) const { return m_world[i]; }

private:
    void ChangeAlpha(engine::SceneObject& object, float radius);
    /// Clears the fog around a point; the vertices visited.
    std::size_t uncover(engine::vec3 at, float radius);
    void UpdateColor();
    const std::vector<engine::Color>& colors() const { return m_mesh->colors(); }

    void refresh_world_positions();
    engine::vec3 seen_on_field(engine::vec3 world, engine::vec3 eye) const;
    void take_alphas_into_slots();

    engine::Ref<AppManager> m_app_manager;
    engine::MeshPtr m_mesh;
    std::vector<engine::vec3> m_vertices;
    std::vector<engine::vec3> m_world;  // the field points m_vertices cover, at m_world_matrix and m_eye
    glm::mat4 m_world_matrix{0.0f};
    engine::vec3 m_eye{0.0f};
    bool m_perspective = false;
    // The colours live in the plane's own mesh instance: ChangeAlpha writes them in place and
    // UpdateColor tells the mesh they changed, so the renderer uploads them once per drawn frame
    // however many objects uncovered the fog in between.
    VertexGrid m_grid;
    // The alphas again, in the grid's slot order, so that a visit reads them in sequence; and per
    // cell the darkest alpha in it, which lets a visit pass over a cell that it cannot clear
    // any further (the trail of a shot is wiped again by every shot that passes).
    std::vector<float> m_slot_alpha;
    std::vector<float> m_cell_darkest;
    std::vector<float> m_block_darkest;  // per block of cells, the darkest of its cells
    std::size_t m_last_visited = 0;
    // The shots to visit this frame, with the grid block each is over and its place in the scene's
    // order, as found and then by block (kept from frame to frame so that the lists are not made
    // again); and per block where its visits start in the second list.
    struct Visit {
        std::uint32_t block;
        std::uint32_t order;
        engine::vec3 at;
    };
    std::vector<Visit> m_visits;
    std::vector<Visit> m_visits_by_block;
    std::vector<std::uint32_t> m_block_visits_start;
};

}  // namespace game
