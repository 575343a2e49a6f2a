#pragma once

#include <string>
#include <vector>

#include "tools/synth/sound_set.hpp"

namespace content::synth {

/// A C++ source that defines `engine::embedded_sounds`, the resource table of `files`. The
/// bytes go into string literals, which compilers read far faster than lists of numbers.
std::string embedded_table_source(const std::vector<SoundFile>& files);

}  // namespace content::synth
