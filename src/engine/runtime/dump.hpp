#pragma once

#include <cstdint>

#include "engine/json/json.hpp"

namespace engine {

class Scene;

/// Wall time that the engine's frame steps took, in microseconds.
struct FrameCost {
    /// The last frame's step.
    std::int64_t last_step_us = 0;
    /// The slowest step of the run so far.
    std::int64_t max_step_us = 0;
    /// The mean step of the run so far.
    float mean_step_us = 0.0f;
};

/// The state of the scene and its services as one JSON document: frame, game clock, time scale,
/// scene name; the fields of the first component of every type in `Services::dump_managers`
/// (null when there is none); every object in creation order with its path, name, tag, active flags, world
/// position, world rotation (Euler degrees), scale and components (type name → fields; a second
/// component of one type on an object is "Type#2"); the kept log lines; and the frame cost:
/// the driver's step times, and the last frame's phases from the scene (widgets, start and frame
/// steps, physics, end of frame, and the frame steps of the component types the scene times).
/// Every float reads back as the same 32-bit value.
Json dump_state(const Scene& scene, const FrameCost& cost);

}  // namespace engine
