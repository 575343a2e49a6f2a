#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/scene/component.hpp"
#include "game/layout/scenario_records.hpp"

namespace game {

/// The scenario last removed from the creator's list, kept for a few seconds on the object that
/// offers to put it back (shown meanwhile, hidden after).
class ScenarioUndo final : public engine::ComponentOf<ScenarioUndo> {
public:
    /// How long the offer stands, seconds of game clock.
    float Undo_Seconds = 5.0f;

    /// Keeps `scenario`, entry `index` of the saved list, which is about to be removed while the
    /// list is scrolled to `list_first`, and shows the offer.
    void keep(GameConfig scenario, std::size_t index, std::int32_t list_first);
    /// Where the list was scrolled when the kept scenario was removed.
    std::int32_t list_first() const { return m_list_first; }
    /// Puts the kept scenario back at its place in the saved file (at the end when the list has
    /// since grown shorter) and hides the offer. False, changing nothing, when nothing is kept.
    bool put_back();

    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

private:
    std::optional<GameConfig> m_kept;
    std::size_t m_index = 0;
    std::int32_t m_list_first = 0;
    float m_until = 0.0f;
};

}  // namespace game
