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

    /// Calls visit(cell, nearest_d2, first, last) for every cell that holds a point nearer than
    /// `radius` to `center` could be (x–z plane), where [first, last) are the cell's slots and
    /// nearest_d2 is the squared distance from `center` to the box around the cell's points,
    /// computed as dx * dx + dz * dz in 32-bit floats. A point's own squared distance, computed
    /// the same way, is never below its cell's nearest_d2; so every point strictly inside the
    /// circle is in a visited cell.
    template <class Visit>
    void for_each_cell_near(engine::vec2 center, float radius, Visit&& visit) const {
        if (m_cells.empty()) return;
        // One cell more on each side: a point on a cell's edge may have been rounded into the
        // next one. The boxes below are what decides.
        const int x0 = cell_x(center.x - radius) - 1, x1 = cell_x(center.x + radius) + 1;
        const int z0 = cell_z(center.y - radius) - 1, z1 = cell_z(center.y + radius) + 1;
        const float r2 = radius * radius;
        for (int cz = std::max(z0, 0); cz <= std::min(z1, m_rows - 1); ++cz) {
            for (int cx = std::max(x0, 0); cx <= std::min(x1, m_columns - 1); ++cx) {
                const std::size_t cell = static_cast<std::size_t>(cz) * m_columns + static_cast<std::size_t>(cx);
                const Box& box = m_boxes[cell];
                if (m_starts[cell] == m_starts[cell + 1]) continue;
                const float dx = glm::clamp(center.x, box.min_x, box.max_x) - center.x;
                const float dz = glm::clamp(center.y, box.min_z, box.max_z) - center.y;
                const float nearest_d2 = dx * dx + dz * dz;
                if (!(nearest_d2 < r2)) continue;
                visit(cell, nearest_d2, m_starts[cell], m_starts[cell + 1]);
            }
        }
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
};

}  // namespace game
