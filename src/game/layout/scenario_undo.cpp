/*
 * Holds one removed scenario until a deadline on the game clock and inserts it into the saved list
 * again on request. Keeping a scenario activates the object; running out of time or putting it
 * back empties the slot and deactivates it. Keeping another one replaces the first and restarts
 * the time.
 */
#include "game/layout/scenario_undo.hpp"

#include <algorithm>
#include <utility>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/layout/scenario_file.hpp"

namespace game {

void ScenarioUndo::keep(GameConfig scenario, std::size_t index, std::int32_t list_first) {
    m_kept = std::move(scenario);
    m_index = index;
    m_list_first = list_first;
    m_until = services().clock.time() + Undo_Seconds;
    object().set_active(true);
}

bool ScenarioUndo::put_back() {
    object().set_active(false);
    if (!m_kept) return false;
    ScenarioFile file(services().storage, services().log);
    GamesConfig games = file.read();
    // The file is read afresh and may have shrunk since: index 4 in a list of 2 becomes 2, its
    // end.
    const std::size_t at = std::min(m_index, games.gamesConfig.size());
    games.gamesConfig.insert(games.gamesConfig.begin() + static_cast<std::ptrdiff_t>(at), std::move(*m_kept));
    m_kept.reset();
    return file.write(games).ok();
}

void ScenarioUndo::on_frame() {
    if (services().clock.time() < m_until) return;
    m_kept.reset();
    object().set_active(false);
}

void ScenarioUndo::dump_fields(engine::Json& out) const {
    out["Undo_Seconds"] = Undo_Seconds;
    out["kept"] = m_kept.has_value();
}

}  // namespace game
