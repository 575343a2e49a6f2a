#pragma once

#include <string>

#include "tools/synth/dsp.hpp"

namespace content::synth {

/// The bytes of a mono Ogg Vorbis file holding `samples` at `sample_rate`, encoded at the
/// variable-bitrate `quality` (libvorbis's scale, −0.1 to 1). The stream's serial number is
/// fixed and the encoder draws on nothing but the samples, so the bytes depend only on them.
std::string encode_ogg(const Signal& samples, float quality);

}  // namespace content::synth
