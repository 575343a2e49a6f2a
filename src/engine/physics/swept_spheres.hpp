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
/// (the lower first), in no particular order. Sort and sweep along x over the boxes of their
/// paths, in strips across z, so a step with many spheres that meet few others costs little
/// more than the sort, however closely they follow each other in x.
class SweptSpherePairs {
public:
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& find(const std::vector<SweptSphere>& spheres);

private:
    struct Box {  // of one sphere's path
        vec3 low;
        vec3 high;
    };
    struct Span {  // of one path's box in one strip
        std::uint32_t strip;
        float low_x;
        float high_x;
        std::uint32_t place;
    };
    // Kept for their capacity.
    std::vector<Box> m_boxes;
    std::vector<Span> m_spans;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pairs;
};

}  // namespace engine
