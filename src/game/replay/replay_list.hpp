#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/replay/replay_library.hpp"

namespace game::replay {

/// The list of the Replays screen, on its window: rows "Row_1" to "Row_<slots>", each with
/// the texts "Date", "Mode", "Result", "Shots" and the buttons "Watch" and "Keep" (its text under
/// "Keep/Background/Label"), newest first, paged with Scroll(); "Empty" shows when there is none.
class ReplayList final : public engine::ComponentOf<ReplayList> {
public:
    static constexpr std::int32_t slots = 7;

    std::int32_t First = 0;

    void on_start() override;
    void Scroll(std::int32_t by);
    void Watch(std::int32_t slot);
    void Toggle_Keep(std::int32_t slot);
    void dump_fields(engine::Json& out) const override;

    /// How a replay shows in the list, in the current language.
    static std::string mode_text(const Replay& replay);
    static std::string result_text(const Replay& replay);

private:
    void refresh();
    const LibraryEntry* at_slot(std::int32_t slot) const;

    std::vector<LibraryEntry> m_entries;
};

}  // namespace game::replay
