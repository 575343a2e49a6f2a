#include "engine/physics/swept_spheres.hpp"

#include <algorithm>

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
    m_spans.clear();
    m_pairs.clear();
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        const SweptSphere& s = spheres[i];
        m_spans.push_back({std::min(s.from.x, s.to.x) - s.radius, std::max(s.from.x, s.to.x) + s.radius,
                           static_cast<std::uint32_t>(i)});
    }
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) {
        return a.low_x != b.low_x ? a.low_x < b.low_x : a.place < b.place;
    });
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        for (std::size_t j = i + 1; j < m_spans.size() && m_spans[j].low_x <= m_spans[i].high_x; ++j) {
            const std::uint32_t a = m_spans[i].place;
            const std::uint32_t b = m_spans[j].place;
            if (meet_during_step(spheres[a], spheres[b])) m_pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    return m_pairs;
}

}  // namespace engine
