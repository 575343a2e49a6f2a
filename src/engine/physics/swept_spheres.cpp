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
    m_paths.clear();
    for (const SweptSphere& s : spheres) {
        const vec3 reach(s.radius);
        m_paths.push_back(Box{glm::min(s.from, s.to) - reach, glm::max(s.from, s.to) + reach});
    }
    return m_pairs.find(m_paths, [&](std::uint32_t a, std::uint32_t b) { return meet_during_step(spheres[a], spheres[b]); });
}

}  // namespace engine
