#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace game {

/// Buckets points by their x–z position so that the points near a circle can be visited without
/// looking at all of them. Built once from world positions; cells are squares of `cell_size`.
class VertexGrid {
public:
    void build(const std::vector<engine::vec3>& world_points, float cell_size);
    bool empty() const { return m_cells.empty(); }

    /// Calls visit(index) for every point whose cell meets the disc of `radius` around `center`
    /// (x–z plane). Every point strictly inside the disc is visited exactly once.
    template <class Visit>
    void for_each_near(engine::vec2 center, float radius, Visit&& visit) const {
        if (m_cells.empty()) return;
        int x0 = cell_x(center.x - radius), x1 = cell_x(center.x + radius);
        int z0 = cell_z(center.y - radius), z1 = cell_z(center.y + radius);
        // A little slack, so that a point rounded into a neighbouring cell is never missed.
        float reach = radius + 1e-3f * m_cell;
        float r2 = reach * reach;
        for (int cz = z0; cz <= z1; ++cz) {
            for (int cx = x0; cx <= x1; ++cx) {
                // Skip cells whose nearest point lies outside the disc.
                float nx = glm::clamp(center.x, m_min.x + cx * m_cell, m_min.x + (cx + 1) * m_cell);
                float nz = glm::clamp(center.y, m_min.y + cz * m_cell, m_min.y + (cz + 1) * m_cell);
                float dx = nx - center.x, dz = nz - center.y;
                if (dx * dx + dz * dz > r2) continue;
                std::size_t cell = static_cast<std::size_t>(cz) * m_columns + static_cast<std::size_t>(cx);
                for (std::uint32_t k = m_starts[cell]; k < m_starts[cell + 1]; ++k) visit(m_cells[k]);
            }
        }
    }

private:
    int cell_x(float x) const;
    int cell_z(float z) const;

    engine::vec2 m_min{0.0f};
    float m_cell = 1.0f;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint32_t> m_starts;  // per cell, into m_cells; one extra at the end
    std::vector<std::uint32_t> m_cells;   // point indices grouped by cell
};

}  // namespace game
