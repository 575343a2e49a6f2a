/*
 * Collects the ids of changed objects for one watcher, falling back to a single "everything" flag
 * when the list cannot be complete.
 */
#include "engine/scene/scene_changes.hpp"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> next_serial{1};
}  // namespace

SceneChanges::SceneChanges() : m_serial(next_serial.fetch_add(1)) {}

void SceneChanges::watch() {
    if (m_watched) return;
    m_watched = true;
    m_everything = true;
}

void SceneChanges::record(ObjectId id) {
    if (!m_watched || m_everything) return;
    if (m_recorded.size() >= max_recorded) {
        // While this is set record() returns early, so the emptied list stays empty.
        m_everything = true;
        m_recorded.clear();
        m_recorded.shrink_to_fit();
        return;
    }
    m_recorded.push_back(id);
}

}  // namespace engine
