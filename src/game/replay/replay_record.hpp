#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/result.hpp"
#include "engine/runtime/services.hpp"
#include "game/app/profile.hpp"
#include "game/layout/scenario_records.hpp"

namespace game::replay {

/// The version of the game's rules of play. Raise it with every change that makes a recorded
/// battle play differently (the recorded files of tests/data/replays stop verifying); replays
/// of other rules are then refused by name instead of being shown as a wrong battle.
inline constexpr std::int32_t rules_version = 1;

/// A finger, in field coordinates (x, z of the field plane), with its movement since the last
/// frame in the same units.
struct RecordedTouch {
    std::int32_t id = 0;
    engine::vec2 field{0.0f};
    engine::vec2 field_delta{0.0f};
    bool operator==(const RecordedTouch&) const = default;
};

/// The input of a frame whose input differs from the one before it. Pointer positions are in
/// field coordinates, so a replay aims the same on any screen.
struct RecordedInput {
    /// Battle frame (1 is the first frame after the battle's start).
    std::uint32_t frame = 0;
    bool pressed = false;
    bool held = false;
    bool released = false;
    engine::vec2 field{0.0f};
    std::vector<RecordedTouch> touches;
    std::vector<std::string> keys;
    std::string text;

    /// The same input, whatever the frame.
    bool same_input(const RecordedInput& other) const;
};

/// The battle's state digest after a battle frame.
struct FrameDigest {
    std::uint32_t frame = 0;
    std::uint64_t value = 0;
    bool operator==(const FrameDigest&) const = default;
};

/// One recorded battle: its start, its inputs and the digests to check a playback against.
struct Replay {
    std::string game_version;
    std::int32_t rules = rules_version;
    /// UTC, "2026-12-24T15:40:00Z".
    std::string date;
    /// The random source is seeded with this at the battle's start.
    std::uint64_t seed = 0;
    /// The mode: `Actual_Level` (mission N >= 1, -1 training, -2 two players), `AI_Level`,
    /// `Custom_Scenario` (-1 when the layout was random), `Fog_Of_War`.
    std::int32_t mode = -1;
    std::int32_t ai_level = 0;
    std::int32_t scenario = -1;
    bool dark = false;
    ShipSettings ship_1;
    ShipSettings ship_2;
    /// A two-player carry-over the battle began with (shots, lives), when there was one.
    std::optional<std::array<std::int32_t, 2>> carried_shots;
    std::optional<std::array<std::int32_t, 2>> carried_lives;
    engine::Screen screen;
    /// The planets as the battle began, their names as the objects carry them.
    std::vector<PlanetConfig> planets;
    /// The saved scenario the battle was built from, when it was one: played back from here, so
    /// that editing or removing the saved one leaves the replay whole.
    std::optional<GameConfig> scenario_layout;
    std::vector<RecordedInput> inputs;
    std::vector<FrameDigest> digests;
    /// The battle frames on which a shot was fired, in order.
    std::vector<std::uint32_t> shots;
    /// The last battle frame; the last digest is of this frame.
    std::uint32_t end_frame = 0;
    /// How it ended: "Victory", "Defeat", "Player 1", "Player 2", or empty when the game quit
    /// before the round did.
    std::string result;
};

/// Bounds of what a replay file may hold; anything past them is refused, not read.
namespace limits {
inline constexpr std::size_t file_bytes = 8u << 20;
/// Two hours of play.
inline constexpr std::uint32_t frames = 60u * 60u * 120u;
inline constexpr std::size_t planets = 64;
inline constexpr std::size_t touches = 10;
inline constexpr std::size_t keys = 16;
inline constexpr std::size_t text_bytes = 64;
inline constexpr std::size_t shots = 20000;
inline constexpr std::size_t rounds = 1000;
inline constexpr float field_extent = 10000.0f;
inline constexpr std::int32_t highest_mission = 1000;
}  // namespace limits

/// The file's text: compact JSON, inputs as short arrays with frame steps.
std::string to_text(const Replay& replay);

/// Reads a replay file's text. Fails with a message naming what is wrong: not a replay, a
/// value out of its bounds, or a replay of other rules (the message names both versions).
engine::Result<Replay> read_replay(std::string_view text);

/// Only the fields that say whether this is a replay and of which rules and game version.
struct ReplayStamp {
    std::string game_version;
    std::int32_t rules = 0;
};

/// The message of a replay recorded under other rules.
std::string other_rules_message(const ReplayStamp& stamp);

}  // namespace game::replay
