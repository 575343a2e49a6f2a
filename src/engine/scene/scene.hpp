#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/destruction_schedule.hpp"
#include "engine/scene/frame_timing.hpp"
#include "engine/scene/object_index.hpp"
#include "engine/scene/object_storage.hpp"
#include "engine/scene/object_template.hpp"
#include "engine/scene/scene_changes.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/widgets/widget_system.hpp"

namespace engine {

struct Services;

/// Whether a lookup also returns inactive objects.
enum class Search { all, active };

/// The live scene: owns every scene object, indexes them by name and tag, and runs the frame.
///
/// Objects kept across loads (keep_across_loads) stay when another scene is loaded; everything
/// else goes at the end of the frame that asked for the load, and the new scene's builder runs.
class Scene {
public:
    explicit Scene(Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Services& services() const { return m_services; }
    PhysicsWorld& physics() { return m_physics; }
    WidgetSystem& widgets() { return m_widgets; }
    RenderSettings& render_settings() { return m_render; }
    SceneChanges& changes() { return m_changes; }
    /// Hands each object changed since the last call to visit(change, object), the object null
    /// when it is gone, clearing its marks. False when the feed cannot tell (its first take, or
    /// after it overflowed): then everything is to be taken as changed, and nothing is handed.
    /// The visit must not change the scene.
    template <class Visit>
    bool take_changes_each(Visit&& visit) {
        if (m_changes.m_everything) {
            forget_changes();
            return false;
        }
        for (ObjectId id : m_changes.m_recorded) {
            SceneObject* object = find(id);
            if (object == nullptr)
                visit(ObjectChange{id, ObjectChange::rebuilt}, nullptr);
            else if (object->m_unseen_changes != 0)
                visit(ObjectChange{id, std::exchange(object->m_unseen_changes, std::uint8_t{0})}, object);
        }
        m_changes.m_recorded.clear();
        return true;
    }

    // --- objects ---------------------------------------------------------------------------
    /// A new empty object (under `parent` if given, keeping the local transform).
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    /// Clones a template at a world position and rotation (Euler degrees), optionally under a
    /// parent (the given position and rotation are then still world values). Creation steps of
    /// every cloned component run once the whole tree exists.
    SceneObject& instantiate(const ObjectTemplate& prototype, vec3 position, vec3 euler_degrees,
                             SceneObject* parent = nullptr);
    SceneObject& instantiate(const ObjectTemplate& prototype, vec3 position, quat rotation,
                             SceneObject* parent = nullptr);
    /// Schedules destruction of an object and its children at the end of the frame. Until then
    /// it is still found. A second call does nothing.
    void destroy(SceneObject& object);
    void destroy(ObjectId id);
    /// Schedules destruction once `delay` seconds of game clock have passed (at the end of the
    /// first frame whose clock has reached that time).
    void destroy_after(SceneObject& object, float delay);
    /// Marks a root object to survive scene loads.
    void keep_across_loads(SceneObject& object);

    // --- lookups (indexed; results in creation order) ------------------------------------------
    SceneObject* find(ObjectId id) const;
    SceneObject* find_by_name(std::string_view name, Search search = Search::all) const;
    SceneObject* find_by_tag(std::string_view tag, Search search = Search::all) const;
    std::vector<SceneObject*> find_all_by_tag(std::string_view tag, Search search = Search::all) const;
    /// Calls visit(object) for every object with a tag, in creation order, without building a
    /// list. The visit must not create, destroy, rename or retag objects.
    template <class Visit>
    void for_each_with_tag(std::string_view tag, Visit&& visit, Search search = Search::all) const {
        m_by_tag.for_each(tag, [&](SceneObject& o) {
            if (search == Search::all || o.active_in_hierarchy()) visit(o);
        });
    }
    /// Counts objects with a tag without building a list.
    std::size_t count_with_tag(std::string_view tag, Search search = Search::all) const;
    /// "Name/Child/Grandchild": the first object named "Name" that has that descendant path.
    SceneObject* find_path(std::string_view path, Search search = Search::all) const;
    /// Every live object in creation order (for the dump and the renderer).
    std::vector<SceneObject*> objects() const;
    std::size_t object_count() const { return m_live_count; }

    // --- scenes ------------------------------------------------------------------------------
    /// Asks for a scene to be loaded at the end of the current frame.
    void load(std::string name);
    /// Loads at once (start-up; tests). Fails when no builder has that name.
    bool load_now(const std::string& name);
    const std::string& active_name() const { return m_active_name; }
    /// A load asked for in this frame has not happened yet: the scene is closing.
    bool load_pending() const { return !m_pending_load.empty(); }
    /// Scenes loaded so far: tells one scene from the next, even of the same name.
    std::uint64_t loads() const { return m_loads; }
    /// Frames run since the last load; 0 while the loaded scene's start steps are still to run
    /// (its texts unfilled, what they build not built), so that it is no frame to show yet.
    std::uint64_t frames_since_load() const { return m_frames_since_load; }

    // --- the frame -----------------------------------------------------------------------------
    /// Runs one frame (the input of the frame must already be fed).
    void step();
    /// Runs every component's quit step (the application ends).
    void quit();

    // --- cost of the frame -----------------------------------------------------------------------
    /// Wall time of each phase of the last frame.
    const FrameTiming& last_frame_timing() const { return m_timing; }
    /// Also times the frame steps of the components whose type_name() is `type_name`, from the
    /// next frame on (FrameTiming::by_type). Asking twice for one type does nothing.
    void time_frame_steps_of(const std::string& type_name);

private:
    friend class SceneObject;
    struct Slot {
        SceneObject* object = nullptr;  // in m_storage
        std::uint32_t generation = 1;
    };

    SceneObject& allocate(std::string name, const std::string* tag = nullptr);
    SceneObject& build_from(const TemplateNode& node, SceneObject* parent,
                            std::vector<Component*>& created);
    void register_component(Component& component);
    void renamed(SceneObject& object, const std::string& old_name);
    void retagged(SceneObject& object, const std::string& old_tag);
    void component_removed(SceneObject& object) { m_pending_removals.push_back(object.id()); }

    /// Clears every mark of a feed that cannot tell what changed.
    void forget_changes();
    void run_start_steps();
    /// Runs a component's start step now and takes it off the list of those to come.
    void start(Component& component);
    void run_frame_steps();
    void run_physics();
    void flush_destroyed();
    void expire_timed();
    void free_subtree(SceneObject& object);
    void release(Slot& slot);
    void unregister_component(Component& component);
    void compact_components();
    void compact_unstarted();
    std::int32_t timing_slot_of(const Component& component);
    void perform_load();

    Services& m_services;
    // Declared before the objects so that they outlive every component that registers with them.
    PhysicsWorld m_physics;
    WidgetSystem m_widgets;
    RenderSettings m_render;
    SceneChanges m_changes;

    ObjectStorage m_storage{sizeof(SceneObject)};  // before the slots, so that it outlives every object
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free_slots;
    std::size_t m_live_count = 0;
    std::uint64_t m_next_sequence = 1;
    ObjectIndex m_by_name;
    ObjectIndex m_by_tag;
    // Every component, in creation order; freed entries are holes until a flush compacts them.
    std::vector<Component*> m_components;
    std::size_t m_component_holes = 0;
    // The components with a frame step of their own, and those yet to start, in creation order:
    // the frame phases walk these, not every component of every trace dot.
    std::vector<Component*> m_steppers;
    std::size_t m_stepper_holes = 0;
    std::vector<Component*> m_unstarted;
    bool m_unstarted_holes = false;
    std::vector<ObjectId> m_doomed;
    bool m_delivering_contacts = false;
    DestructionSchedule m_timed;
    std::vector<ObjectId> m_due;  // of one expiry, kept for its capacity
    std::vector<ObjectId> m_pending_removals;
    std::string m_pending_load;
    std::string m_active_name;
    std::uint64_t m_loads = 0;
    std::uint64_t m_frames_since_load = 0;

    FrameTiming m_timing;
    // By the address of the type's record, which is cheap to hash where a type_index hashes the
    // type's name; should one type have two records, each finds the same slot from the name.
    std::unordered_map<const std::type_info*, std::int32_t> m_timing_slot_of_type;  // -1: not timed
};

}  // namespace engine
