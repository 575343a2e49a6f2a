#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"
#include "game/layout/scenario_records.hpp"

namespace game {

/// Scenarios as short text codes that players pass on: "GD1-" followed by the scenario in
/// URL-safe base64 (planet count, each planet's centre in sixteenths of a unit and its scale in
/// five-hundredths, the name, a CRC-32 of all of it). Centres are kept within ±128 units and
/// scales within 0.002..2.046; names are cut to `max_name_bytes`. Nine planets fit in 96
/// characters.
namespace share_code {

inline constexpr std::string_view prefix = "GD";
inline constexpr int version = 1;
inline constexpr std::size_t max_name_bytes = 24;
/// Longest code the decoder reads: one of the most planets a scenario file keeps.
inline constexpr std::size_t max_code_length = 2048;

/// The code of `scenario` (planets beyond what a scenario file keeps are left out).
std::string encode(const GameConfig& scenario);

/// The scenario of a code, surrounding spaces and line breaks ignored. Fails with a message for
/// the player when the text is not a code, is of a newer version, is cut short, or is damaged
/// (its checksum does not match).
engine::Result<GameConfig> decode(std::string_view code);

}  // namespace share_code
}  // namespace game
