#pragma once

#include <cstddef>

namespace game::solver {

/// One way to fire: `heading` in degrees from +x towards +z, `strength` as the ship's gauge
/// counts it.
struct Aim {
    float heading = 0.0f;
    float strength = 0.0f;
};

/// A regular grid of aims. Aims are numbered heading by heading and, within a heading, strength
/// by strength; two aims are neighbours when one of their two steps differs by one.
struct AimGrid {
    float first_heading = -60.0f;
    float heading_step = 1.0f;
    int headings = 121;
    float first_strength = 2.0f;
    float strength_step = 1.0f;
    int strengths = 7;

    std::size_t size() const { return static_cast<std::size_t>(headings) * static_cast<std::size_t>(strengths); }
    int heading_index(std::size_t aim) const { return static_cast<int>(aim / static_cast<std::size_t>(strengths)); }
    int strength_index(std::size_t aim) const { return static_cast<int>(aim % static_cast<std::size_t>(strengths)); }
    std::size_t index(int heading, int strength) const {
        return static_cast<std::size_t>(heading) * static_cast<std::size_t>(strengths) + static_cast<std::size_t>(strength);
    }
    Aim at(std::size_t aim) const {
        return {first_heading + heading_step * static_cast<float>(heading_index(aim)),
                first_strength + strength_step * static_cast<float>(strength_index(aim))};
    }
};

}  // namespace game::solver
