#pragma once

#include <cstdint>

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// A burst of glowing particles from its object's position: `count` sparks fly out at up to
/// `speed` and fade over `lifetime` seconds of game clock. Drawn as a pure function of its age,
/// so it needs no per-frame work.
class ParticleBurst final : public ComponentOf<ParticleBurst> {
public:
    int count = 48;
    float speed = 12.0f;
    float lifetime = 0.8f;
    float size = 0.6f;
    Color start_color{1.0f, 0.9f, 0.5f, 1.0f};
    Color end_color{1.0f, 0.2f, 0.05f, 0.0f};
    /// Seed of the sparks' directions, drawn from the game's random source at creation.
    std::uint32_t seed = 0;
    /// Game-clock time at creation.
    float birth_time = 0.0f;

    void on_create() override;
    void dump_fields(Json& out) const override;
};

}  // namespace engine
