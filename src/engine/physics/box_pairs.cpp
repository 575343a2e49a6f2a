#include "engine/physics/box_pairs.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxPairs::bin(const std::vector<Box>& boxes) {
    m_reach.clear();
    m_cell_starts.assign(1, 0);
    m_in_cells.clear();
    m_row_length = 0;
    if (boxes.size() < 2) return;
    vec3 low = boxes[0].low;
    vec3 high = boxes[0].high;
    double sizes = 0.0;
    for (const Box& box : boxes) {
        low = glm::min(low, box.low);
        high = glm::max(high, box.high);
        sizes += std::max(double(box.high.x) - double(box.low.x), double(box.high.z) - double(box.low.z));
    }
    // Square cells over x and z, as wide as a box on average, with a few cells a box at most: a
    // box goes into each cell it reaches. Binning costs about as much as the boxes, and a cell
    // holds few boxes however densely a stream of them flies.
    const double count = static_cast<double>(boxes.size());
    const double most_cells = 4.0 * count;
    const double width = double(high.x) - double(low.x);
    const double depth = double(high.z) - double(low.z);
    const double side =
        std::max({sizes / count, std::sqrt(width * depth / most_cells), width / most_cells, depth / most_cells});
    const auto cells_along = [&](double span) {
        const double cells = side > 0.0 ? span / side : 0.0;
        return cells < most_cells ? std::floor(cells) + 1.0 : cells >= most_cells ? most_cells + 1.0 : 1.0;  // 1 if undefined
    };
    const double columns = cells_along(width);
    const double rows = cells_along(depth);
    // Cells count up with the coordinate, so the cell of the larger of two coordinates is the
    // larger of their cells.
    const auto cell_of = [&](float at, float from, double cells) {
        const double cell = side > 0.0 ? (double(at) - double(from)) / side : 0.0;
        return static_cast<std::uint32_t>(cell > 0.0 ? std::min(cell, cells - 1.0) : 0.0);
    };
    for (const Box& box : boxes)
        m_reach.push_back({{cell_of(box.low.x, low.x, columns), cell_of(box.high.x, low.x, columns)},
                           {cell_of(box.low.z, low.z, rows), cell_of(box.high.z, low.z, rows)}});
    m_row_length = static_cast<std::uint32_t>(columns);
    const auto each_cell = [&](const Reach& reach, auto&& visit) {
        for (std::uint32_t row = reach.rows.first; row <= reach.rows.second; ++row)
            for (std::uint32_t column = reach.columns.first; column <= reach.columns.second; ++column)
                visit(row * m_row_length + column);
    };
    // The boxes of each cell, side by side: counted, then placed.
    m_cell_starts.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (const Reach& reach : m_reach) each_cell(reach, [&](std::uint32_t cell) { ++m_cell_starts[cell + 1]; });
    for (std::size_t cell = 1; cell < m_cell_starts.size(); ++cell) m_cell_starts[cell] += m_cell_starts[cell - 1];
    m_in_cells.resize(m_cell_starts.back());
    m_filled.assign(m_cell_starts.begin(), m_cell_starts.end() - 1);
    for (std::uint32_t i = 0; i < m_reach.size(); ++i)
        each_cell(m_reach[i], [&](std::uint32_t cell) { m_in_cells[m_filled[cell]++] = i; });
}

}  // namespace engine
