#pragma once

#include "engine/core/math.hpp"

namespace engine {

/// The line height a widget's text is drawn at when the player wants texts `scale` times as
/// large as designed: `designed` times `scale`, but no larger than lets the text's `extent`
/// (its width and height at the designed line height) stay inside its widget's `room`. A text
/// that already overflows at its designed size keeps that size: it is never drawn smaller.
float fitted_line_height(float designed, float scale, vec2 extent, vec2 room);

}  // namespace engine
