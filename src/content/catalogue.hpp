#pragma once

#include "engine/storage/resources.hpp"
#include "game/app/game_objects_allocator.hpp"

namespace content {

/// The ship colours, shared by every class: the colour number indexes this list, the shot
/// templates and the trace templates alike. Entry 4 is also the computer's.
inline constexpr const char* ship_colours[] = {"#2F80FF", "#FF4B3E", "#33D17A", "#FFD23F", "#B45CFF", "#FF8A1F"};
inline constexpr int ship_colour_count = 6;

/// Fills the catalogue on the "App_Manager" object with every template, texture and clip the
/// game clones or shows. Clips whose packaged sound is missing stay empty and play nothing.
void fill_catalogue(game::GameObjectsAllocator& catalogue, const engine::Resources& resources);

}  // namespace content
