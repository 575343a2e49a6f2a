#pragma once

#include "tools/synth/dsp.hpp"

namespace content::synth {

/// The menu loop: slow major-seventh pads, a soft echoing arpeggio and a sparse bell, about
/// 34 seconds, seamless when looped.
Signal menu_theme();

/// The battle loop: a minor progression over a pulsing bass, a soft kick and ticks, about
/// 42 seconds, seamless when looped. Calm enough to sit under a long match.
Signal battle_theme();

}  // namespace content::synth
