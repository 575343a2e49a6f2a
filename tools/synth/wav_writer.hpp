#pragma once

#include <string>

#include "tools/synth/dsp.hpp"

namespace content::synth {

/// The bytes of a mono 16-bit PCM WAV file holding `samples` at `sample_rate`. Samples are
/// clamped to [−1, 1] and rounded, so the bytes depend only on the samples.
std::string encode_wav(const Signal& samples);

}  // namespace content::synth
