#pragma once

#include "engine/render/texture.hpp"

namespace content::art {

// A mission's stars, white so that an image tints them. The two are different shapes (a solid
// star and a hollow one), so that a row of them is counted without telling colours apart.

/// A solid five-pointed star with a dark rim that keeps its edge on a bright background.
engine::TexturePtr filled_star(int size);
/// The outline of the same star, empty inside.
engine::TexturePtr empty_star(int size);

}  // namespace content::art
