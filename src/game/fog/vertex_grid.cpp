#include "game/fog/vertex_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

void VertexGrid::build(const std::vector<engine::vec3>& world_points, float cell_size) {
    m_cells.clear();
    m_starts.clear();
    if (world_points.empty() || !(cell_size > 0.0f)) return;
    m_cell = cell_size;
    engine::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const engine::vec3& p : world_points) {
        lo = glm::min(lo, engine::vec2(p.x, p.z));
        hi = glm::max(hi, engine::vec2(p.x, p.z));
    }
    m_min = lo;
    m_columns = static_cast<int>(std::floor((hi.x - lo.x) / m_cell)) + 1;
    m_rows = static_cast<int>(std::floor((hi.y - lo.y) / m_cell)) + 1;
    std::size_t cell_count = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);

    // Counting sort of the points by cell.
    std::vector<std::uint32_t> cell_of(world_points.size());
    m_starts.assign(cell_count + 1, 0);
    for (std::size_t i = 0; i < world_points.size(); ++i) {
        std::size_t cell = static_cast<std::size_t>(cell_z(world_points[i].z)) * m_columns +
                           static_cast<std::size_t>(cell_x(world_points[i].x));
        cell_of[i] = static_cast<std::uint32_t>(cell);
        ++m_starts[cell + 1];
    }
    for (std::size_t c = 0; c < cell_count; ++c) m_starts[c + 1] += m_starts[c];
    m_cells.resize(world_points.size());
    std::vector<std::uint32_t> fill(m_starts.begin(), m_starts.end() - 1);
    for (std::size_t i = 0; i < world_points.size(); ++i) m_cells[fill[cell_of[i]]++] = static_cast<std::uint32_t>(i);
}

int VertexGrid::cell_x(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - m_min.x) / m_cell)), 0, m_columns - 1);
}

int VertexGrid::cell_z(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - m_min.y) / m_cell)), 0, m_rows - 1);
}

}  // namespace game
