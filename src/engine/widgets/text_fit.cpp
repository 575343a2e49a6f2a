/*
 * Lets the tighter of width and height cap the enlargement: 20 at scale 2, extent 100 by 20, room
 * 150 by 60, gives 30.
 */
#include "engine/widgets/text_fit.hpp"

#include <algorithm>

namespace engine {

float fitted_line_height(float designed, float scale, vec2 extent, vec2 room) {
    if (!(scale > 1.0f)) return designed;
    float fits = scale;
    if (extent.x > 0.0f) fits = std::min(fits, room.x / extent.x);
    if (extent.y > 0.0f) fits = std::min(fits, room.y / extent.y);
    return designed * std::max(1.0f, fits);
}

}  // namespace engine
