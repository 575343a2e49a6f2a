/*
 * Slot arithmetic and edits on a scenario list in memory. The file is not touched here, so a
 * caller that wants to keep an edit has to write the list afterwards.
 */
#include "game/layout/scenario_list.hpp"

#include <iterator>

#include "engine/core/assert.hpp"

namespace game {

std::optional<SlotTarget> slot_target(std::int32_t first, std::int32_t numero, std::size_t count) {
    if (count == 0) return std::nullopt;
    const auto n = static_cast<std::int64_t>(count);
    SlotTarget target;
    target.first = static_cast<std::int32_t>(first % n);
    // Added in 64 bits so that extreme slot and scroll values cannot overflow. A C++ remainder
    // takes the sign of the dividend: with 5 entries, first = 0 and numero = -1 give -1, and
    // adding 5 makes it 4, the last entry.
    std::int64_t t = (static_cast<std::int64_t>(numero) + target.first) % n;
    if (t < 0) t += n;
    target.index = static_cast<std::size_t>(t);
    return target;
}

std::size_t store_scenario(GamesConfig& games, GameConfig scenario, std::int32_t custom_scenario) {
    auto& list = games.gamesConfig;
    if (custom_scenario >= 0 && static_cast<std::size_t>(custom_scenario) < list.size()) {
        list[static_cast<std::size_t>(custom_scenario)] = std::move(scenario);
        return static_cast<std::size_t>(custom_scenario);
    }
    list.push_back(std::move(scenario));
    return list.size() - 1;
}

void remove_scenario_at(GamesConfig& games, std::size_t index) {
    ENGINE_ASSERT(index < games.gamesConfig.size(), "removing a scenario that is not in the list");
    games.gamesConfig.erase(std::next(games.gamesConfig.begin(), static_cast<std::ptrdiff_t>(index)));
}

void copy_scenario_at(GamesConfig& games, std::size_t index) {
    ENGINE_ASSERT(index < games.gamesConfig.size(), "copying a scenario that is not in the list");
    GameConfig copy = games.gamesConfig[index];
    // For the last entry, index + 1 equals the size, which inserts at the end.
    games.gamesConfig.insert(std::next(games.gamesConfig.begin(), static_cast<std::ptrdiff_t>(index) + 1),
                             std::move(copy));
}

}  // namespace game
