#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace game {

/// Buckets points by their x–z position so that the points near a circle can be visited without
/// looking at all of them. Built once from world positions; cells are squares of `cell_size`.
/// Each cell's points are stored together (x and z side by side, in cell order), so that a visit
/// reads memory in sequence.
class VertexGrid {
public:
    void build(const std::vector<engine::vec3>& world_points, float cell_size);
    bool empty() const { return m_cells.empty(); }
    std::size_t cell_count() const { return m_boxes.size(); }

    /// Cells are grouped in square blocks of this many cells a side, so that a visit can pass
    /// over a whole block at once.
    static constexpr int block_side = 4;

    /// Calls visit(block, nearest_d2) for every block that holds a point nearer than `radius` to
    /// `center` could be (x–z plane), where nearest_d2 is the squared distance from `center` to
    /// the box around the block's points, computed as for a cell. A block's box holds the boxes of
    /// its cells, so no cell of the block has a smaller nearest_d2.
    template <class Visit>
    void for_each_block_near(engine::vec2 center, float radius, Visit&& visit) const {
        if (m_cells.empty()) return;
        const Span span = span_near(center, radius);
        const float r2 = radius * radius;
        for (int bz = span.z0 / block_side; bz <= span.z1 / block_side; ++bz) {
            for (int bx = span.x0 / block_side; bx <= span.x1 / block_side; ++bx) {
                const std::size_t block = static_cast<std::size_t>(bz) * m_block_columns + static_cast<std::size_t>(bx);
                if (!m_block_filled[block]) continue;
                const float nearest_d2 = nearest_d2_to(m_block_boxes[block], center);
                if (!(nearest_d2 < r2)) continue;
                visit(block, nearest_d2);
            }
        }
    }

    /// Calls visit(cell, nearest_d2, first, last) for every cell of `block` that holds a point
    /// nearer than `radius` to `center` could be (x–z plane), where [first, last) are the cell's
    /// slots and nearest_d2 is the squared distance from `center` to the box around the cell's
    /// points, computed as dx * dx + dz * dz in 32-bit floats. A point's own squared distance,
    /// computed the same way, is never below its cell's nearest_d2; so every point strictly
    /// inside the circle is in a visited cell of a block that for_each_block_near visits.
    template <class Visit>
    void for_each_cell_near(std::size_t block, engine::vec2 center, float radius, Visit&& visit) const {
        const Span span = span_near(center, radius);
        const int bx = static_cast<int>(block % static_cast<std::size_t>(m_block_columns));
        const int bz = static_cast<int>(block / static_cast<std::size_t>(m_block_columns));
        const float r2 = radius * radius;
        const int z_end = std::min(span.z1, bz * block_side + block_side - 1);
        const int x_end = std::min(span.x1, bx * block_side + block_side - 1);
        for (int cz = std::max(span.z0, bz * block_side); cz <= z_end; ++cz) {
            for (int cx = std::max(span.x0, bx * block_side); cx <= x_end; ++cx) {
                const std::size_t cell = static_cast<std::size_t>(cz) * m_columns + static_cast<std::size_t>(cx);
                if (m_starts[cell] == m_starts[cell + 1]) continue;
                const float nearest_d2 = nearest_d2_to(m_boxes[cell], center);
                if (!(nearest_d2 < r2)) continue;
                visit(cell, nearest_d2, m_starts[cell], m_starts[cell + 1]);
            }
        }
    }

    /// Calls visit(cell) for every cell of `block`.
    template <class Visit>
    void for_each_cell_of(std::size_t block, Visit&& visit) const {
        const int bx = static_cast<int>(block % static_cast<std::size_t>(m_block_columns));
        const int bz = static_cast<int>(block / static_cast<std::size_t>(m_block_columns));
        for (int cz = bz * block_side; cz < std::min(m_rows, bz * block_side + block_side); ++cz)
            for (int cx = bx * block_side; cx < std::min(m_columns, bx * block_side + block_side); ++cx)
                visit(static_cast<std::size_t>(cz) * m_columns + static_cast<std::size_t>(cx));
    }
    std::size_t block_count() const { return m_block_boxes.size(); }
    /// The block of the cell that holds a point (x–z; clamped to the grid).
    std::size_t block_at(engine::vec2 point) const {
        if (m_cells.empty()) return 0;
        return static_cast<std::size_t>(cell_z(point.y) / block_side) * m_block_columns +
               static_cast<std::size_t>(cell_x(point.x) / block_side);
    }
    std::size_t block_of(std::size_t cell) const {
        const int cx = static_cast<int>(cell % static_cast<std::size_t>(m_columns));
        const int cz = static_cast<int>(cell / static_cast<std::size_t>(m_columns));
        return static_cast<std::size_t>(cz / block_side) * m_block_columns + static_cast<std::size_t>(cx / block_side);
    }

    /// Calls visit(cell, first, last) for every cell, with its slots [first, last).
    template <class Visit>
    void for_each_cell(Visit&& visit) const {
        for (std::size_t cell = 0; cell < m_boxes.size(); ++cell) visit(cell, m_starts[cell], m_starts[cell + 1]);
    }

    /// The index in the built point list of the point in slot k.
    std::uint32_t point(std::uint32_t k) const { return m_cells[k]; }
    float x(std::uint32_t k) const { return m_xz[2 * k]; }
    float z(std::uint32_t k) const { return m_xz[2 * k + 1]; }

private:
    struct Box {
        float min_x, max_x, min_z, max_z;
    };
    // The cells a circle can reach, clamped to the grid.
    struct Span {
        int x0, x1, z0, z1;
    };

    Span span_near(engine::vec2 center, float radius) const {
        // One cell more on each side: a point on a cell's edge may have been rounded into the
        // next one. The boxes are what decides.
        return Span{std::max(cell_x(center.x - radius) - 1, 0), std::min(cell_x(center.x + radius) + 1, m_columns - 1),
                    std::max(cell_z(center.y - radius) - 1, 0), std::min(cell_z(center.y + radius) + 1, m_rows - 1)};
    }
    static float nearest_d2_to(const Box& box, engine::vec2 center) {
        const float dx = glm::clamp(center.x, box.min_x, box.max_x) - center.x;
        const float dz = glm::clamp(center.y, box.min_z, box.max_z) - center.y;
        return dx * dx + dz * dz;
    }

    int cell_x(float x) const;
    int cell_z(float z) const;

    engine::vec2 m_min{0.0f};
    float m_cell = 1.0f;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint32_t> m_starts;  // per cell, into the slots; one extra at the end
    std::vector<std::uint32_t> m_cells;   // point indices, grouped by cell
    std::vector<float> m_xz;              // x and z of each slot's point
    std::vector<Box> m_boxes;             // per cell, around its points
    int m_block_columns = 0;
    std::vector<Box> m_block_boxes;            // per block, around its cells' points
    std::vector<std::uint8_t> m_block_filled;  // per block: whether it holds any point
};

}  // namespace game
