#pragma once

#include "tools/synth/dsp.hpp"

namespace content::synth {

/// The plasma shot: a bright falling chirp with a zap of noise, about a third of a second.
Signal laser_shot();
/// The button: a short rising two-note chime.
Signal coin_chime();
/// A ship blown apart: a long roar of falling filtered noise over a deep thump, with crackle.
Signal ship_explosion();
/// A shot on a planet: a shorter, muffled impact.
Signal planet_explosion();

}  // namespace content::synth
