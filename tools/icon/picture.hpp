#pragma once

#include "tools/icon/canvas.hpp"

namespace icon {

/// Paints the game's icon on `canvas`: a planet in a dark rounded square, a dotted shot whose
/// path bends around the planet, and the small ship that fired it. Small canvases get fewer,
/// larger dots and a bigger ship so that the 16 px icon stays legible.
void paint_icon(Canvas& canvas);

}  // namespace icon
