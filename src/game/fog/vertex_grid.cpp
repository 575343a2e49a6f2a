/*
 * Sorts points into square x–z cells, so that a circle query reads only the slots near it. The
 * build runs in dependent stages: bounds give the grid's size, a counting sort gives each cell its
 * run of slots, and the coordinates and boxes are then laid out in that slot order. Cell boxes are
 * finally merged into block boxes, which let a query pass over many cells at once.
 */
#include "game/fog/vertex_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

void VertexGrid::build(const std::vector<engine::vec3>& world_points, float cell_size) {
    m_cells.clear();
    m_starts.clear();
    m_xz.clear();
    m_boxes.clear();
    m_block_boxes.clear();
    m_block_filled.clear();
    // Returning here leaves the grid empty, which for_each_block_near and block_at test through
    // m_cells before they use the dimensions.
    if (world_points.empty() || !(cell_size > 0.0f)) return;
    m_cell = cell_size;
    engine::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const engine::vec3& p : world_points) {
        lo = glm::min(lo, engine::vec2(p.x, p.z));
        hi = glm::max(hi, engine::vec2(p.x, p.z));
    }
    m_min = lo;
    // The extra column takes points on the far edge: an extent of 5 with cells of 1.25 gives
    // floor(4) + 1 = 5 columns, and x = hi.x falls in column 4.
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
        // Counting one place up lets the running sum yield first slots: counts 2, 0, 3 become
        // starts 0, 2, 2, 5.
        ++m_starts[cell + 1];
    }
    for (std::size_t c = 0; c < cell_count; ++c) m_starts[c + 1] += m_starts[c];
    m_cells.resize(world_points.size());
    // A copy is advanced while placing, so m_starts keeps the cell boundaries; points of one cell
    // stay in input order.
    std::vector<std::uint32_t> fill(m_starts.begin(), m_starts.end() - 1);
    for (std::size_t i = 0; i < world_points.size(); ++i) m_cells[fill[cell_of[i]]++] = static_cast<std::uint32_t>(i);

    m_xz.resize(2 * world_points.size());
    // Boxes start inside out, so a cell's first point sets all four sides.
    m_boxes.assign(cell_count, Box{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                   std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()});
    for (std::size_t c = 0; c < cell_count; ++c) {
        Box& box = m_boxes[c];
        for (std::uint32_t k = m_starts[c]; k < m_starts[c + 1]; ++k) {
            const engine::vec3& p = world_points[m_cells[k]];
            m_xz[2 * k] = p.x;
            m_xz[2 * k + 1] = p.z;
            box.min_x = std::min(box.min_x, p.x);
            box.max_x = std::max(box.max_x, p.x);
            box.min_z = std::min(box.min_z, p.z);
            box.max_z = std::max(box.max_z, p.z);
        }
    }

    // Rounds up, so 5 columns make 2 blocks, the last one partly outside the grid.
    m_block_columns = (m_columns + block_side - 1) / block_side;
    const int block_rows = (m_rows + block_side - 1) / block_side;
    const std::size_t block_count = static_cast<std::size_t>(m_block_columns) * static_cast<std::size_t>(block_rows);
    m_block_boxes.assign(block_count, Box{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                          std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()});
    m_block_filled.assign(block_count, 0);
    for (std::size_t c = 0; c < cell_count; ++c) {
        // An empty cell must not mark its block as filled, or a query could measure against an
        // inside-out box.
        if (m_starts[c] == m_starts[c + 1]) continue;
        const std::size_t b = block_of(c);
        Box& box = m_block_boxes[b];
        box.min_x = std::min(box.min_x, m_boxes[c].min_x);
        box.max_x = std::max(box.max_x, m_boxes[c].max_x);
        box.min_z = std::min(box.min_z, m_boxes[c].min_z);
        box.max_z = std::max(box.max_z, m_boxes[c].max_z);
        m_block_filled[b] = 1;
    }
}

int VertexGrid::cell_x(float x) const {
    // Clamping lets queries reach past the grid: a circle's edge left of m_min.x gives column 0.
    return std::clamp(static_cast<int>(std::floor((x - m_min.x) / m_cell)), 0, m_columns - 1);
}

int VertexGrid::cell_z(float z) const {
    // The y of m_min holds the smallest z.
    return std::clamp(static_cast<int>(std::floor((z - m_min.y) / m_cell)), 0, m_rows - 1);
}

}  // namespace game
