#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/box_pairs.hpp"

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
    std::vector<Box> m_paths;  // the box of each sphere's path; kept for its capacity
    BoxPairs m_pairs;
};

}  // namespace engine
