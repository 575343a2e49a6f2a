#include "engine/scene/object_index.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {

bool before(const auto& entry, std::uint64_t sequence) { return entry.sequence < sequence; }

}  // namespace

void ObjectIndex::insert(const std::string& key, SceneObject& object) {
    List& list = m_lists[key];
    const std::uint64_t sequence = object.creation_order();
    // Nearly always the newest object: it goes at the end.
    auto at = list.entries.end();
    if (!list.entries.empty() && list.entries.back().sequence > sequence)
        at = std::lower_bound(list.entries.begin(), list.entries.end(), sequence, before<Entry>);
    const auto position = static_cast<std::size_t>(at - list.entries.begin());
    list.entries.insert(at, Entry{sequence, &object});
    if (position < list.head) list.head = position;
    ++list.live;
}

void ObjectIndex::erase(const std::string& key, const SceneObject& object) {
    auto found = m_lists.find(key);
    if (found == m_lists.end()) return;
    List& list = found->second;
    const std::uint64_t sequence = object.creation_order();
    // Objects of one key mostly go oldest first (trace dots, explosions), each just after the one
    // before; an object that stays, ahead of them all, must not send every removal to a search.
    auto at = list.entries.begin() + static_cast<std::ptrdiff_t>(list.after_last_removal);
    if (list.after_last_removal >= list.entries.size() || at->sequence != sequence)
        at = std::lower_bound(list.entries.begin() + static_cast<std::ptrdiff_t>(list.head), list.entries.end(),
                              sequence, before<Entry>);
    if (at == list.entries.end() || at->sequence != sequence || at->object != &object) return;
    at->object = nullptr;
    list.after_last_removal = static_cast<std::size_t>(at - list.entries.begin()) + 1;
    if (--list.live == 0) {
        m_lists.erase(found);
        return;
    }
    while (list.entries[list.head].object == nullptr) ++list.head;
    if (list.entries.size() - list.live > list.live) {
        std::erase_if(list.entries, [](const Entry& e) { return e.object == nullptr; });
        list.head = 0;
        list.after_last_removal = 0;
    }
}

std::size_t ObjectIndex::count(std::string_view key) const {
    const List* list = find_list(key);
    return list != nullptr ? list->live : 0;
}

const ObjectIndex::List* ObjectIndex::find_list(std::string_view key) const {
    auto found = m_lists.find(key);
    return found != m_lists.end() ? &found->second : nullptr;
}

}  // namespace engine
