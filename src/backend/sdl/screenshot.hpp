#pragma once

#include <string>

#include "engine/core/result.hpp"
#include "engine/runtime/services.hpp"

namespace backend::sdl {

/// Reads the frame just drawn (before the buffers are swapped) and writes it as a PNG, opaque,
/// `pixels` large. The file appears whole or not at all: it is written beside and renamed.
engine::Status write_screenshot(const std::string& path, const engine::Screen& pixels);

}  // namespace backend::sdl
