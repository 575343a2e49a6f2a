#pragma once

#include <string>

#include "engine/core/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// A unit sphere (radius 1) of latitude rings and longitude segments, shared by every user.
engine::MeshPtr plain_sphere();
/// A unit cube (half extent 0.5), shared by every user.
engine::MeshPtr plain_box();
/// A material of one colour; `glow` makes it additive and unlit.
engine::MaterialPtr plain_material(const std::string& name, engine::Color color, bool glow = false);
/// The colour of an HTML colour text, white when it cannot be read.
engine::Color color_of(const std::string& html);

}  // namespace content
