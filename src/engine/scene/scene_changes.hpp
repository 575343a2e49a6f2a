#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/object_id.hpp"

namespace engine {

/// What changed of one object since its scene's watcher last looked.
struct ObjectChange {
    /// Its transform (and so the world transform of every descendant).
    static constexpr std::uint8_t moved = 1;
    /// Anything else a keeper of the scene's contents holds: the object appeared or went, a
    /// component came, went or was enabled or disabled, its activity or its parent changed, a
    /// renderer took another mesh or material. Covers the descendants too.
    static constexpr std::uint8_t rebuilt = 2;

    ObjectId id;        // find(id) is null when the object is gone
    std::uint8_t what;  // moved, rebuilt or both
};

/// The scene's change feed, for one watcher that keeps its own lists of the scene's contents (the
/// renderer's groups) and updates them from what changed instead of walking every object each
/// frame. Records nothing until watched, so that a scene nobody draws (headless play) pays only a
/// branch per change. Each object is listed once however often it changes until the changes are
/// taken.
class SceneChanges {
public:
    SceneChanges();

    /// Tells this feed apart from that of every other scene made in this process.
    std::uint64_t serial() const { return m_serial; }
    bool watched() const { return m_watched; }
    /// Whether the next take has something to hand, or will say "everything".
    bool pending() const { return m_everything || !m_recorded.empty(); }
    /// Starts recording. What existed before is not in the feed: the first take says "everything".
    void watch();

private:
    friend class Scene;
    friend class SceneObject;
    void record(ObjectId id);

    // A watcher that stops taking (a window drawn no more) must not make the list grow for ever:
    // past this many entries the feed forgets them and the next take says "everything".
    static constexpr std::size_t max_recorded = std::size_t{1} << 20;

    std::uint64_t m_serial;
    bool m_watched = false;
    bool m_everything = false;
    std::vector<ObjectId> m_recorded;
};

}  // namespace engine
