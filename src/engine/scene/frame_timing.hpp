#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Wall time of the phases of one frame (Scene::step), in microseconds, so that a regression
/// shows where it is.
struct FrameTiming {
    /// Widget events.
    float widgets_us = 0.0f;
    /// Start steps.
    float start_steps_us = 0.0f;
    /// Frame steps (the timed types below included).
    float frame_steps_us = 0.0f;
    /// Bodies moving, trigger detection and contact callbacks.
    float physics_us = 0.0f;
    /// Scheduled destructions and a scene load.
    float end_of_frame_us = 0.0f;
    /// The whole step.
    float total_us = 0.0f;
    /// Frame steps of the component types the scene was asked to time, by type name, in the
    /// order they were asked for.
    std::vector<std::pair<std::string, float>> by_type;
};

}  // namespace engine
