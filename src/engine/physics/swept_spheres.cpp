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
    m_spans.clear();
    m_pairs.clear();
    if (spheres.size() < 2) return m_pairs;
    float low_z = spheres[0].from.z;
    float high_z = low_z;
    double depths = 0.0;
    for (const SweptSphere& s : spheres) {
        const vec3 reach(s.radius);
        const Box& box = m_boxes.emplace_back(Box{glm::min(s.from, s.to) - reach, glm::max(s.from, s.to) + reach});
        low_z = std::min(low_z, box.low.z);
        high_z = std::max(high_z, box.high.z);
        depths += double(box.high.z) - double(box.low.z);
    }
    // A stream of shots shares its stretch of x with many others that are far off in z. Strips
    // across z, a few paths deep, keep the sweep along x among paths near in z as well: a path
    // goes into each strip it reaches, and a pair is taken in the strip where the overlap of
    // their boxes begins, so that it comes once. No more strips than spheres, nor strips shallower
    // than the spread over as many, keeps the spans about as many as the spheres.
    const double count = static_cast<double>(spheres.size());
    const double range = double(high_z) - double(low_z);
    const double strip_depth = std::max(4.0 * depths / count, range / count);
    const double last_strip = strip_depth > 0.0 ? std::min(std::floor(range / strip_depth), count - 1.0) : 0.0;
    auto strip_of = [&](float z) {
        const double strip = strip_depth > 0.0 ? std::floor((double(z) - double(low_z)) / strip_depth) : 0.0;
        return static_cast<std::uint32_t>(strip > 0.0 ? std::min(strip, last_strip) : 0.0);
    };
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const Box& box = m_boxes[i];
        for (std::uint32_t strip = strip_of(box.low.z), last = strip_of(box.high.z); strip <= last; ++strip)
            m_spans.push_back({strip, box.low.x, box.high.x, static_cast<std::uint32_t>(i)});
    }
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) {
        if (a.strip != b.strip) return a.strip < b.strip;
        return a.low_x != b.low_x ? a.low_x < b.low_x : a.place < b.place;
    });
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        const Span& first = m_spans[i];
        for (std::size_t j = i + 1;
             j < m_spans.size() && m_spans[j].strip == first.strip && m_spans[j].low_x <= first.high_x; ++j) {
            const std::uint32_t a = first.place;
            const std::uint32_t b = m_spans[j].place;
            const Box& box_a = m_boxes[a];
            const Box& box_b = m_boxes[b];
            if (box_b.low.z > box_a.high.z || box_a.low.z > box_b.high.z || box_b.low.y > box_a.high.y ||
                box_a.low.y > box_b.high.y || strip_of(std::max(box_a.low.z, box_b.low.z)) != first.strip)
                continue;
            if (meet_during_step(spheres[a], spheres[b])) m_pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    return m_pairs;
}

}  // namespace engine
