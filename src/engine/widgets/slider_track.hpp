#pragma once

#include "engine/widgets/widget_system.hpp"

namespace engine {

/// Where a slider's track lies on the screen: the knob's centre runs from `start_x` to `end_x`
/// along the line at `centre_y`, in from each end by the knob's radius, so that the knob never
/// leaves the widget. Screen pixels, origin at the top left.
struct SliderTrack {
    float start_x = 0.0f;
    float end_x = 0.0f;
    float centre_y = 0.0f;
    float knob_radius = 0.0f;

    /// The track of a slider drawn in `rect`.
    static SliderTrack in(const ScreenRect& rect);
    /// The place along the track (0 at its start, 1 at its end) nearest a screen x.
    float place_at(float x) const;
    /// The screen x of a place along the track.
    float x_at(float place) const { return start_x + (end_x - start_x) * place; }
};

}  // namespace engine
