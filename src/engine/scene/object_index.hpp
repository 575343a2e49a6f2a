#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>


namespace engine {

class SceneObject;

/// The scene's objects by one key (a name or a tag), each key's objects in creation order.
///
/// Tens of thousands of objects may share a key (every trace dot has the same name and tag), and
/// they come and go every frame. So a removal leaves a hole, found just after the last removal
/// when they go oldest first and by binary search on the creation order otherwise, that lookups
/// step over; a key's list is compacted once its holes outnumber its objects. Insertion keeps
/// creation order (new objects go at the end). Every operation is then O(log n) amortised in the
/// objects of its key, and lookups never look at other keys.
class ObjectIndex {
public:
    void insert(const std::string& key, SceneObject& object);
    /// Does nothing when the object is not under that key.
    void erase(const std::string& key, const SceneObject& object);
    void clear() {
        m_lists.clear();
        m_last = nullptr;
    }

    /// The first object under `key`, in creation order, for which accept(object) holds.
    template <class Accept>
    SceneObject* find_first(std::string_view key, Accept&& accept) const {
        const List* list = find_list(key);
        if (list == nullptr) return nullptr;
        for (std::size_t i = list->head; i < list->entries.size(); ++i)
            if (SceneObject* o = list->entries[i].object; o != nullptr && accept(*o)) return o;
        return nullptr;
    }
    /// Calls visit(object) for every object under `key`, in creation order.
    template <class Visit>
    void for_each(std::string_view key, Visit&& visit) const {
        const List* list = find_list(key);
        if (list == nullptr) return;
        for (std::size_t i = list->head; i < list->entries.size(); ++i)
            if (SceneObject* o = list->entries[i].object; o != nullptr) visit(*o);
    }
    /// Objects under `key`.
    std::size_t count(std::string_view key) const;

private:
    struct Entry {
        std::uint64_t sequence;  // the object's creation order, kept in a hole too
        SceneObject* object;     // nullptr: a hole
    };
    struct List {
        std::vector<Entry> entries;  // sorted by sequence
        std::size_t head = 0;        // entries before it are holes
        std::size_t live = 0;
        std::size_t after_last_removal = 0;  // where an oldest-first removal finds the next one
    };
    // Lookups by string_view, without making a string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    using Lists = std::unordered_map<std::string, List, Hash, std::equal_to<>>;

    Lists::value_type* find_entry(std::string_view key) const;
    const List* find_list(std::string_view key) const;

    Lists m_lists;
    // The key looked up last and its list: a frame asks for one key many times in a row (every
    // shot walks the planets), and comparing a key costs less than hashing it. The map's entries
    // stay where they are until erased. A scene's objects are only ever used on one thread.
    mutable Lists::value_type* m_last = nullptr;
};

}  // namespace engine
