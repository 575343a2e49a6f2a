#pragma once

#include <cstdint>

#include "engine/core/clock.hpp"
#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// A burst of glowing particles from its object's position: `count` sparks fly out at up to
/// `speed` and fade over `lifetime` seconds. Drawn as a pure function of its age, so it needs no
/// per-frame work: the renderer reads its settings once, when it first draws it, so whoever
/// changes them after that tells it with object().changed(ObjectChange::rebuilt).
///
/// The age counts frames, not game-clock time, so that a burst plays out while the game is
/// paused: the hit that ends a round opens the end-of-match panel (time scale 0) in its own
/// frame, and a burst frozen in its first flash would hang behind the panel as a blank disc.
class ParticleBurst final : public ComponentOf<ParticleBurst> {
public:
    int count = 48;
    float speed = 12.0f;
    float lifetime = 0.8f;
    float size = 0.6f;
    Color start_color{1.0f, 0.9f, 0.5f, 1.0f};
    Color end_color{1.0f, 0.2f, 0.05f, 0.0f};
    /// A flash of light at the heart of the burst marks its first moments.
    bool flash = true;
    /// Seed of the sparks' directions, drawn from the game's random source at creation.
    std::uint32_t seed = 0;
    /// Frame of creation.
    std::uint64_t birth_frame = 0;

    /// Seconds since creation, in frames of real time.
    float age(const Clock& clock) const { return static_cast<float>(clock.frame() - birth_frame) * frame_time; }

    void on_create() override;
    void dump_fields(Json& out) const override;
};

}  // namespace engine
