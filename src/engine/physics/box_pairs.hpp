#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// An axis-aligned box, corners included.
struct Box {
    vec3 low{0.0f};
    vec3 high{0.0f};
};

inline bool boxes_meet(const Box& a, const Box& b) {
    return !(b.low.x > a.high.x || a.low.x > b.high.x || b.low.z > a.high.z || a.low.z > b.high.z ||
             b.low.y > a.high.y || a.low.y > b.high.y);
}

/// The pairs of a list of boxes that meet (touching counts), by their places in the list (the
/// lower first), in no particular order. The boxes are binned in a grid over x and z, so a list
/// of many boxes that meet few others costs about as much as binning them, where a tree of the
/// boxes would be walked from its root for every box.
class BoxPairs {
public:
    using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    /// `keep(a, b)` decides each pair of boxes that meet; only those kept are listed.
    template <class Keep>
    const Pairs& find(const std::vector<Box>& boxes, Keep&& keep) {
        m_pairs.clear();
        bin(boxes);
        for (std::size_t cell = 0; cell + 1 < m_cell_starts.size(); ++cell)
            for (std::uint32_t i = m_cell_starts[cell]; i < m_cell_starts[cell + 1]; ++i)
                for (std::uint32_t j = i + 1; j < m_cell_starts[cell + 1]; ++j) {
                    const std::uint32_t a = m_in_cells[i];  // placed in order, so the lower first
                    const std::uint32_t b = m_in_cells[j];
                    if (boxes_meet(boxes[a], boxes[b]) && first_shared_cell(a, b) == cell && keep(a, b))
                        m_pairs.emplace_back(a, b);
                }
        return m_pairs;
    }

private:
    struct Reach {  // the cells one box reaches, first and last of each axis
        std::pair<std::uint32_t, std::uint32_t> columns;
        std::pair<std::uint32_t, std::uint32_t> rows;
    };

    void bin(const std::vector<Box>& boxes);
    // Two boxes are compared in the cell where the overlap of their cells begins, so that a pair
    // comes once.
    std::size_t first_shared_cell(std::uint32_t a, std::uint32_t b) const {
        const Reach& ra = m_reach[a];
        const Reach& rb = m_reach[b];
        return std::size_t{std::max(ra.rows.first, rb.rows.first)} * m_row_length +
               std::max(ra.columns.first, rb.columns.first);
    }

    // Kept for their capacity.
    std::vector<Reach> m_reach;
    std::uint32_t m_row_length = 0;
    std::vector<std::uint32_t> m_cell_starts;  // where each cell's boxes begin in `m_in_cells`
    std::vector<std::uint32_t> m_in_cells;     // places of the boxes, cell by cell
    std::vector<std::uint32_t> m_filled;       // of each cell so far, while placing
    Pairs m_pairs;
};

}  // namespace engine
