/*
 * Stores each object's transform relative to its parent and works out world values on demand by
 * climbing the parent chain. The world setters go the other way, turning world values into local
 * ones through the parent. Changes of transform, parent and components are marked for the scene's
 * change feed, while new names, new tags and components that come or go are reported to the scene
 * directly.
 */
#include "engine/scene/scene_object.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene& scene, ObjectId id, std::uint64_t sequence, std::string name)
    : m_scene(&scene), m_id(id), m_sequence(sequence), m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_name(std::string name) {
    if (name == m_name) return;
    std::string old = std::exchange(m_name, std::move(name));
    m_scene->renamed(*this, old);
}

void SceneObject::set_tag(std::string tag) {
    if (tag == m_tag) return;
    std::string old = std::exchange(m_tag, std::move(tag));
    m_scene->retagged(*this, old);
}

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

glm::mat4 SceneObject::local_matrix() const {
    return glm::translate(glm::mat4(1.0f), m_local_position) * glm::mat4_cast(m_local_rotation) *
           glm::scale(glm::mat4(1.0f), m_local_scale);
}

glm::mat4 SceneObject::world_matrix() const {
    return m_parent == nullptr ? local_matrix() : m_parent->world_matrix() * local_matrix();
}

vec3 SceneObject::position() const {
    return m_parent == nullptr ? m_local_position : m_parent->transform_point(m_local_position);
}

void SceneObject::set_position(vec3 position) {
    changed(ObjectChange::moved);
    if (m_parent == nullptr) {
        m_local_position = position;
        return;
    }
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as (2, 0,
    // 0). The inverse exists only while no ancestor has a zero scale.
    m_local_position = vec3(glm::inverse(m_parent->world_matrix()) * vec4(position, 1.0f));
}

quat SceneObject::rotation() const {
    return m_parent == nullptr ? m_local_rotation : glm::normalize(m_parent->rotation() * m_local_rotation);
}

void SceneObject::set_rotation(quat rotation) {
    changed(ObjectChange::moved);
    rotation = glm::normalize(rotation);
    m_local_rotation = m_parent == nullptr ? rotation : glm::normalize(glm::inverse(m_parent->rotation()) * rotation);
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
    if (parent == m_parent) return;
    ENGINE_ASSERT(parent == nullptr || &parent->scene() == m_scene, "parent from another scene");
    // A cycle would leave the climbs through m_parent, such as world_matrix(), without an end.
    for (const SceneObject* p = parent; p != nullptr; p = p->m_parent)
        ENGINE_ASSERT(p != this, "an object cannot become its own descendant");
    changed(ObjectChange::rebuilt | ObjectChange::moved);
    // Read before relinking, since both go through the current m_parent.
    vec3 world_position = position();
    quat world_rotation = rotation();
    if (m_parent != nullptr) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent != nullptr) parent->m_children.push_back(this);
    if (keep_world) {
        set_position(world_position);
        set_rotation(world_rotation);
    }
}

void SceneObject::note_change(std::uint8_t what) {
    SceneChanges& changes = m_scene->changes();
    if (!changes.watched()) return;
    // Only the first mark since the last take lists the id; later ones just add bits, so moved (1)
    // then rebuilt (2) leaves one entry with 3.
    if (m_unseen_changes == 0) changes.record(m_id);
    m_unseen_changes |= what;
}

SceneObject* SceneObject::find_child(std::string_view path) const {
    const SceneObject* node = this;
    // For "A/B" the first pass finds child A and leaves "B", the second finds B and empties the
    // path. An empty path gives this object itself.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : node->m_children)
            if (child->m_name == part) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->m_object = this;
    Component& c = *component;
    m_components.push_back(std::move(component));
    ++m_component_changes;
    changed(ObjectChange::rebuilt);
    // The component has its owner and its place in the list before on_create() runs, so that step
    // can already look it up on the object.
    m_scene->register_component(c);
    c.on_create();
}

void SceneObject::remove(Component& component) {
    if (component.m_removed) return;
    // Only marked here: find() skips it at once, while m_components still owns it.
    component.m_removed = true;
    ++m_component_changes;
    changed(ObjectChange::rebuilt);
    m_scene->component_removed(*this);
}

}  // namespace engine
