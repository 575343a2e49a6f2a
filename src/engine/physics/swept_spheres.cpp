#include "engine/physics/swept_spheres.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool meet_during_step(const SweptSphere& a, const SweptSphere& b) {
    // In a's frame b moves in a straight line: the nearest the centres come is at the instant t
    // of [0, 1] where the offset between them is shortest. Doubles, so that the distances of
    // spheres far out still compare finely.
    const glm::dvec3 start = glm::dvec3(b.from) - glm::dvec3(a.from);
    const glm::dvec3 motion = (glm::dvec3(b.to) - glm::dvec3(b.from)) - (glm::dvec3(a.to) - glm::dvec3(a.from));
    const double moved = glm::dot(motion, motion);
    const double t = moved > 0.0 ? std::clamp(-glm::dot(start, motion) / moved, 0.0, 1.0) : 0.0;
    const glm::dvec3 nearest = start + motion * t;
    const double touch = double(a.radius) + double(b.radius);
    return glm::dot(nearest, nearest) < touch * touch;
}

const std::vector<std::pair<std::uint32_t, std::uint32_t>>& SweptSpherePairs::find(
    const std::vector<SweptSphere>& spheres) {
    m_boxes.clear();
    m_pairs.clear();
    if (spheres.size() < 2) return m_pairs;
    vec3 low = spheres[0].from;
    vec3 high = low;
    double sizes = 0.0;
    for (const SweptSphere& s : spheres) {
        const vec3 reach(s.radius);
        const Box& box = m_boxes.emplace_back(Box{glm::min(s.from, s.to) - reach, glm::max(s.from, s.to) + reach, {}, {}});
        low = glm::min(low, box.low);
        high = glm::max(high, box.high);
        sizes += std::max(double(box.high.x) - double(box.low.x), double(box.high.z) - double(box.low.z));
    }
    // A grid of square cells over x and z, as wide as a path on average, with a few cells a
    // sphere at most: a path goes into each cell it reaches, and two paths are compared in the
    // cell where the overlap of their boxes begins, so that a pair comes once. Binning costs about
    // as much as the spheres, and a cell holds few paths however densely a stream of them flies.
    const double count = static_cast<double>(spheres.size());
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
    for (Box& box : m_boxes) {
        box.columns = {cell_of(box.low.x, low.x, columns), cell_of(box.high.x, low.x, columns)};
        box.rows = {cell_of(box.low.z, low.z, rows), cell_of(box.high.z, low.z, rows)};
    }
    const auto row_length = static_cast<std::uint32_t>(columns);
    const auto each_cell = [&](const Box& box, auto&& visit) {
        for (std::uint32_t row = box.rows.first; row <= box.rows.second; ++row)
            for (std::uint32_t column = box.columns.first; column <= box.columns.second; ++column)
                visit(row * row_length + column);
    };
    // The paths of each cell, side by side: counted, then placed.
    m_cell_starts.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (const Box& box : m_boxes) each_cell(box, [&](std::uint32_t cell) { ++m_cell_starts[cell + 1]; });
    for (std::size_t cell = 1; cell < m_cell_starts.size(); ++cell) m_cell_starts[cell] += m_cell_starts[cell - 1];
    m_in_cells.resize(m_cell_starts.back());
    m_filled.assign(m_cell_starts.begin(), m_cell_starts.end() - 1);
    for (std::uint32_t i = 0; i < m_boxes.size(); ++i)
        each_cell(m_boxes[i], [&](std::uint32_t cell) { m_in_cells[m_filled[cell]++] = i; });

    for (std::size_t cell = 0; cell + 1 < m_cell_starts.size(); ++cell) {
        for (std::uint32_t i = m_cell_starts[cell]; i < m_cell_starts[cell + 1]; ++i) {
            for (std::uint32_t j = i + 1; j < m_cell_starts[cell + 1]; ++j) {
                const std::uint32_t a = m_in_cells[i];  // placed in order, so the lower first
                const std::uint32_t b = m_in_cells[j];
                const Box& box_a = m_boxes[a];
                const Box& box_b = m_boxes[b];
                if (box_b.low.x > box_a.high.x || box_a.low.x > box_b.high.x || box_b.low.z > box_a.high.z ||
                    box_a.low.z > box_b.high.z || box_b.low.y > box_a.high.y || box_a.low.y > box_b.high.y)
                    continue;
                const std::uint32_t begins = std::max(box_a.rows.first, box_b.rows.first) * row_length +
                                             std::max(box_a.columns.first, box_b.columns.first);
                if (begins == cell && meet_during_step(spheres[a], spheres[b])) m_pairs.emplace_back(a, b);
            }
        }
    }
    return m_pairs;
}

}  // namespace engine
