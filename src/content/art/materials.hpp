#pragma once

#include <string>

#include "engine/render/material.hpp"

namespace content::art {

/// A lit material: diffuse × `texture` × `color`, with a specular `shininess` and an emission.
engine::MaterialPtr lit_material(std::string name, engine::Color color, engine::TexturePtr texture, float shininess,
                                 engine::vec3 emission = engine::vec3(0.0f));
/// A material that ignores the light: `texture` × `color`.
engine::MaterialPtr unlit_material(std::string name, engine::Color color, engine::TexturePtr texture);
/// A glowing material added to what is behind it: `texture` × `color`.
engine::MaterialPtr additive_material(std::string name, engine::Color color, engine::TexturePtr texture);

}  // namespace content::art
