/*
 * Shows the replay folder page by page in a fixed set of rows. on_start() reads the entries once;
 * after that Scroll() moves First, the index of the top entry, and refresh() redraws from memory.
 * The row handlers go through at_slot(), which turns a row into an entry or null. Toggle_Keep()
 * changes the file and the entry together, so the folder need not be read again.
 */
#include "game/replay/replay_list.hpp"

#include <algorithm>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/replay/replay_desk.hpp"
#include "game/ui/localization_manager.hpp"

namespace game::replay {

namespace {

void set_text(engine::SceneObject& row, const std::string& path, const std::string& value) {
    if (engine::SceneObject* o = row.find_child(path))
        if (auto* text = o->find<engine::Text>()) text->text = value;
}

std::string localized(const std::string& key) { return LocalizationManager::text(key); }

}  // namespace

void ReplayList::on_start() {
    m_entries = ReplayLibrary(services().storage, services().log).list();
    refresh();
}

std::string ReplayList::mode_text(const Replay& r) {
    std::string text;
    if (r.mode >= 1) text = localized("Mission") + " " + std::to_string(r.mode);
    else if (r.mode == -1) text = localized("Training") + " " + std::to_string(r.ai_level);
    else text = localized("Two_players");
    if (r.dark) text += " · " + localized("Dark");
    return text;
}

std::string ReplayList::result_text(const Replay& r) {
    if (r.result == "Victory" || r.result == "Defeat") return localized(r.result);
    // Cutting at position 6 keeps the space: "Player 2" gives the localized word followed by " 2".
    if (r.result == "Player 1" || r.result == "Player 2") return localized("Player") + r.result.substr(6);
    return localized("Replay_Unfinished");
}

const LibraryEntry* ReplayList::at_slot(std::int32_t slot) const {
    // The sum is taken in 64 bits so that it cannot overflow before the range check.
    const std::int64_t i = static_cast<std::int64_t>(First) + slot;
    if (slot < 0 || slot >= slots || i < 0 || i >= static_cast<std::int64_t>(m_entries.size())) return nullptr;
    return &m_entries[static_cast<std::size_t>(i)];
}

void ReplayList::Scroll(std::int32_t by) {
    const auto count = static_cast<std::int32_t>(m_entries.size());
    // The start of the last page that has entries. With, say, 5 rows and 12 entries it is 11 / 5 *
    // 5 = 10; without the - 1, 10 entries would allow an empty page at 10.
    const std::int32_t last_page = count > 0 ? (count - 1) / slots * slots : 0;
    First = std::clamp(First + by * slots, 0, last_page);
    refresh();
}

void ReplayList::Watch(std::int32_t slot) {
    const LibraryEntry* entry = at_slot(slot);
    ReplayDesk* desk = find_desk(scene());
    if (entry != nullptr && desk != nullptr) desk->watch(entry->replay);
}

void ReplayList::Toggle_Keep(std::int32_t slot) {
    const LibraryEntry* entry = at_slot(slot);
    if (entry == nullptr) return;
    // at_slot() has proved the index in range but returns a const entry, so the writable one is
    // fetched here.
    auto& e = m_entries[static_cast<std::size_t>(First + slot)];
    engine::Result<std::string> moved = ReplayLibrary(services().storage, services().log).set_kept(e.path, !e.kept);
    if (!moved) {
        services().log.error(moved.error());
        return;
    }
    // The file has been renamed, and the next toggle needs its new path.
    e.path = *moved;
    e.kept = !e.kept;
    refresh();
}

void ReplayList::refresh() {
    for (std::int32_t slot = 0; slot < slots; ++slot) {
        engine::SceneObject* row = object().find_child("Row_" + std::to_string(slot + 1));
        if (row == nullptr) continue;
        const LibraryEntry* entry = at_slot(slot);
        // Rows past the last entry are hidden; their old texts stay until an entry fills them
        // again.
        row->set_active(entry != nullptr);
        if (entry == nullptr) continue;
        const Replay& r = entry->replay;
        // 2026-12-24T15:40:00Z is cut to 2026-12-24T15:40, and the T then becomes a space. A
        // shorter date is taken whole.
        std::string date = r.date.substr(0, 16);
        std::replace(date.begin(), date.end(), 'T', ' ');
        set_text(*row, "Date", date);
        set_text(*row, "Mode", mode_text(r));
        set_text(*row, "Result", result_text(r));
        const char* shots_key = r.shots.size() == 1 ? "Replay_Shot" : "Replay_Shots";
        set_text(*row, "Shots", std::to_string(r.shots.size()) + " " + localized(shots_key));
        set_text(*row, "Keep/Background/Label", localized(entry->kept ? "Replay_Kept" : "Replay_Keep"));
    }
    if (engine::SceneObject* empty = object().find_child("Empty")) empty->set_active(m_entries.empty());
}

void ReplayList::dump_fields(engine::Json& out) const {
    out["First"] = First;
    out["count"] = m_entries.size();
}

}  // namespace game::replay
