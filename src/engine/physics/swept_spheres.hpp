#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// A sphere that moved in a straight line, at an even pace, over one step.
struct SweptSphere {
    vec3 from{0.0f};
    vec3 to{0.0f};
    float radius = 0.0f;
};

/// Whether two swept spheres overlap at some instant of the step. Two fast small spheres met
/// head on can pass through each other between two detections: at the start and at the end of
/// the step they are apart, but not halfway.
bool meet_during_step(const SweptSphere& a, const SweptSphere& b);

/// The pairs of a list of swept spheres that meet during the step, by their places in the list
/// (the lower first), in no particular order. The boxes of their paths are binned in a grid over
/// x and z, so a step with many spheres that meet few others costs about as much as binning them.
class SweptSpherePairs {
public:
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& find(const std::vector<SweptSphere>& spheres);

private:
    struct Box {  // of one sphere's path, and the cells it reaches
        vec3 low;
        vec3 high;
        std::pair<std::uint32_t, std::uint32_t> columns;  // first and last
        std::pair<std::uint32_t, std::uint32_t> rows;
    };
    // Kept for their capacity.
    std::vector<Box> m_boxes;
    std::vector<std::uint32_t> m_cell_starts;  // where each cell's paths begin in `m_in_cells`
    std::vector<std::uint32_t> m_in_cells;     // places of the paths, cell by cell
    std::vector<std::uint32_t> m_filled;       // of each cell so far, while placing
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pairs;
};

}  // namespace engine
