#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object_id.hpp"
#include "engine/scene/scene_changes.hpp"

namespace engine {

class Scene;

/// An entity of the scene: name, tag, active flag, transform, children and components.
/// Owned by its Scene; hold it across frames only through an ObjectId or a Ref.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    ObjectId id() const { return m_id; }
    Scene& scene() const { return *m_scene; }
    /// Rank of this object's creation within its scene: later objects have larger values. Never
    /// reused, so it orders objects where slot indices (which are reused) cannot.
    std::uint64_t creation_order() const { return m_sequence; }

    const std::string& name() const { return m_name; }
    void set_name(std::string name);
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag);

    bool active_self() const { return m_active; }
    /// Active itself and every parent active.
    bool active_in_hierarchy() const;
    void set_active(bool active) {
        if (active == m_active) return;
        m_active = active;
        changed(ObjectChange::rebuilt);
    }

    /// Tells the scene's change feed that `what` (ObjectChange bits) changed of this object. The
    /// transform, activity, parent and component setters call it; code that gives a MeshRenderer
    /// another mesh, material or visibility after its object was made calls it with `rebuilt`.
    void changed(std::uint8_t what) {
        if ((m_unseen_changes & what) != what) note_change(what);
    }

    /// True once destruction is scheduled; the object is still found until the end of the frame.
    bool doomed() const { return m_doomed; }

    /// A number the change feed's watcher keeps on the object for itself (where its records of
    /// the object lie), read where the object is read to take its changes; the scene never
    /// reads it. `no_watcher_mark` until the watcher sets one.
    static constexpr std::uint32_t no_watcher_mark = ~std::uint32_t{0};
    std::uint32_t watcher_mark() const { return m_watcher_mark; }
    void set_watcher_mark(std::uint32_t mark) { m_watcher_mark = mark; }

    // --- transform -----------------------------------------------------------------------
    vec3 local_position() const { return m_local_position; }
    void set_local_position(vec3 position) {
        m_local_position = position;
        changed(ObjectChange::moved);
    }
    quat local_rotation() const { return m_local_rotation; }
    void set_local_rotation(quat rotation) {
        m_local_rotation = glm::normalize(rotation);
        changed(ObjectChange::moved);
    }
    vec3 local_euler() const { return euler_from_quat(m_local_rotation); }
    void set_local_euler(vec3 degrees) {
        m_local_rotation = quat_from_euler(degrees);
        changed(ObjectChange::moved);
    }
    vec3 local_scale() const { return m_local_scale; }
    void set_local_scale(vec3 scale) {
        m_local_scale = scale;
        changed(ObjectChange::moved);
    }

    vec3 position() const;
    void set_position(vec3 position);
    quat rotation() const;
    void set_rotation(quat rotation);
    vec3 euler() const { return euler_from_quat(rotation()); }
    void set_euler(vec3 degrees) { set_rotation(quat_from_euler(degrees)); }
    /// The world direction of local +z.
    vec3 forward() const { return rotation() * vec3(0, 0, 1); }

    /// Local-to-parent matrix: translation · rotation · scale.
    glm::mat4 local_matrix() const;
    /// Local-to-world matrix (the local matrices of every parent and its own, in turn).
    glm::mat4 world_matrix() const;
    vec3 transform_point(vec3 local) const { return vec3(world_matrix() * vec4(local, 1.0f)); }

    // --- hierarchy -----------------------------------------------------------------------
    SceneObject* parent() const { return m_parent; }
    /// Moves this object under `parent` (or to the root for nullptr). With keep_world the
    /// world transform stays as it was; otherwise the local values stay.
    void set_parent(SceneObject* parent, bool keep_world = true);
    const std::vector<SceneObject*>& children() const { return m_children; }
    /// The descendant at a slash-separated path of child names ("Buttons/Button_1/Label").
    SceneObject* find_child(std::string_view path) const;

    // --- components ----------------------------------------------------------------------
    /// Adds a component; its creation step runs at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    /// The first component of type T that is not removed, or nullptr.
    template <class T>
    T* find() const {
        if constexpr (has_exact_key<T>) {
            // Shots look up their own body and every planet's component each frame.
            for (const auto& c : m_components)
                if (c->m_type_key == ComponentOf<T>::type_key() && !c->removed()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : m_components)
                if (!c->removed())
                    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    /// The first component of type T; it must exist.
    template <class T>
    T& get() const {
        T* found = find<T>();
        ENGINE_ASSERT(found != nullptr, "component missing on scene object");
        return *found;
    }
    /// Components of type T on this object and its descendants, depth first in hierarchy order.
    template <class T>
    std::vector<T*> find_in_children(bool include_inactive = false) {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    /// Schedules removal of a component: it gets no more steps and is freed at the end of the frame.
    void remove(Component& component);

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Changes whenever a component is freed, so that Ref can tell a stale component pointer.
    std::uint32_t component_epoch() const { return m_component_epoch; }
    /// Changes whenever a component is added to this object or marked for removal: until it
    /// changes, find<T>() gives the component it gave before, so a caller may keep that.
    std::uint32_t component_changes() const { return m_component_changes; }

private:
    friend class Scene;
    SceneObject(Scene& scene, ObjectId id, std::uint64_t sequence, std::string name);
    void attach(std::unique_ptr<Component> component);
    void note_change(std::uint8_t what);

    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) {
        if (!include_inactive && !m_active) return;
        for (const auto& c : m_components)
            if (!c->removed())
                if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        for (SceneObject* child : m_children) child->collect_in_children<T>(out, include_inactive);
    }

    // What the frame reads of an object (its scene, flags, parent chain, transform, and whether
    // its components changed) comes first, close together; names, tags, children and the
    // component list are read seldom.
    Scene* m_scene;
    SceneObject* m_parent = nullptr;  // borrowed: the Scene owns every object
    vec3 m_local_position{0.0f};
    bool m_active : 1 = true;
    bool m_doomed : 1 = false;
    // Doomed while this step's contacts were handed out: its other contacts of the step still count.
    bool m_doomed_in_contacts : 1 = false;
    bool m_persistent : 1 = false;
    std::uint8_t m_unseen_changes = 0;  // ObjectChange bits not yet taken by the feed's watcher
    std::uint32_t m_watcher_mark = no_watcher_mark;  // beside the change bits, read with them
    std::uint32_t m_component_changes = 0;
    quat m_local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 m_local_scale{1.0f};
    ObjectId m_id;
    std::uint32_t m_component_epoch = 0;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint64_t m_sequence;  // creation order
    // Before the children: the indexes read them when the object comes and goes.
    std::string m_name;
    std::string m_tag = "Untagged";
    std::vector<SceneObject*> m_children;  // borrowed, in hierarchy order
};

}  // namespace engine
