#include "engine/scene/object_index.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {

bool before(const auto& entry, std::uint64_t sequence) { return entry.sequence < sequence; }

}  // namespace

void ObjectIndex::insert(const std::string& key, SceneObject& object) {
    Lists::value_type* entry = find_entry(key);
    if (entry == nullptr) entry = m_last = &*m_lists.try_emplace(key).first;
    List& list = entry->second;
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
    Lists::value_type* entry = find_entry(key);
    if (entry == nullptr) return;
    List& list = entry->second;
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
        m_last = nullptr;
        m_lists.erase(key);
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

ObjectIndex::Lists::value_type* ObjectIndex::find_entry(std::string_view key) const {
    if (m_last != nullptr && m_last->first == key) return m_last;
    // Only the changing members change what the entry holds.
    auto found = const_cast<Lists&>(m_lists).find(key);
    if (found == m_lists.end()) return nullptr;
    m_last = &*found;
    return m_last;
}

const ObjectIndex::List* ObjectIndex::find_list(std::string_view key) const {
    const Lists::value_type* entry = find_entry(key);
    return entry != nullptr ? &entry->second : nullptr;
}

}  // namespace engine
