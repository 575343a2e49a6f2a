#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/layout/scenario_records.hpp"

namespace game {

/// The scenario a slot-relative list operation acts on.
struct SlotTarget {
    /// The list's scroll position reduced modulo the list length (remainder with the sign of
    /// the dividend), to be stored back.
    std::int32_t first = 0;
    /// The entry: (numero + first) modulo the length, always inside the list.
    std::size_t index = 0;
};

/// Where slot-relative `numero` points with the list scrolled to `first`; nothing when the
/// list is empty. A negative remainder (the slot before the first, numero = -1) wraps to the
/// end of the list, which is the entry that slot shows.
std::optional<SlotTarget> slot_target(std::int32_t first, std::int32_t numero, std::size_t count);

/// Stores `scenario` as entry `custom_scenario` (replacing it) or, for -1, appends it. An index
/// that is not in the list (the file changed since the scenario was opened) appends too, so an
/// edit is never written over another scenario. Returns the entry it went to.
std::size_t store_scenario(GamesConfig& games, GameConfig scenario, std::int32_t custom_scenario);

/// Drops entry `index`; the later ones move down by one.
void remove_scenario_at(GamesConfig& games, std::size_t index);

/// Puts a second copy of entry `index` right after it; the later ones move up by one.
void copy_scenario_at(GamesConfig& games, std::size_t index);

}  // namespace game
