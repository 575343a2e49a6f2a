/*
 * Turns a rectangle into the knob's path and a screen x into a place along it.
 */
#include "engine/widgets/slider_track.hpp"

#include <algorithm>

namespace engine {

SliderTrack SliderTrack::in(const ScreenRect& rect) {
    const float radius = std::min(rect.height, rect.width) * 0.5f;
    return SliderTrack{rect.x + radius, rect.x + rect.width - radius, rect.y + rect.height * 0.5f, radius};
}

float SliderTrack::place_at(float x) const {
    const float length = end_x - start_x;
    // A rectangle no wider than high leaves no length to divide by, so the place is 0.
    if (!(length > 0.0f)) return 0.0f;
    return std::clamp((x - start_x) / length, 0.0f, 1.0f);
}

}  // namespace engine
