#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object_template.hpp"
#include "support/temp_folder.hpp"

namespace bench {

/// The planets of the benchmark's battle: a saved scenario of this many planets.
inline constexpr int battle_planets = 9;

/// The real game, headless, in a two-player battle on a saved layout of nine planets, with the
/// fog on: the start-up scene opens "Level - Generic" as the command line would, and the battle
/// controller builds the field from the catalogue's templates.
///
/// The benchmark keeps a number of shots in flight by firing new ones between frames, the way a
/// ship fires (the ship's ammunition template, a GO_Bullet_Plasma with its colour's trace), in a
/// stream across the field that bends round the planets. Their trace dots accumulate for
/// `trace_lifetime` seconds: by default the 6 s the dots lived when the benchmarks' figures were
/// first taken, so that they stay comparable. A power-up of each kind comes back a second after it
/// was taken. The ships' own volumes are switched off, so that no shot ends the round: the battle
/// goes on as long as the benchmark runs, with the same work per frame.
/// How long the stream's trace dots live unless told otherwise, seconds of game clock.
inline constexpr float stream_trace_lifetime = 6.0f;

class BattleField {
public:
    explicit BattleField(std::uint64_t seed = 7, float trace_lifetime = stream_trace_lifetime);

    engine::Engine& engine() { return m_engine; }
    engine::Scene& scene() { return m_engine.scene(); }

    /// Fires shots until `count` are in flight (a few each frame at most), and tops up the
    /// power-ups (between frames).
    void keep_in_flight(std::size_t count);
    /// One frame, with no input.
    void step();

    std::size_t shots_in_flight();
    std::size_t trace_dots();

private:
    void open_battle();
    void fire_one();
    void top_up_power_ups();
    bool free_spot(engine::vec3 at, float clearance);
    bool clear_of_shots(engine::vec3 at) const;

    test::TempFolder m_data;  // before the engine, so that it outlives it
    engine::Engine m_engine;
    engine::Random m_random;
    int m_fired = 0;
    int m_calls = 0;
    std::vector<engine::ObjectId> m_shots;  // fired by the benchmark, some gone since
    std::vector<engine::vec3> m_near_start;  // shots near the start of the stream
    std::vector<engine::ObjectTemplate> m_traces;  // by colour number
};

}  // namespace bench
