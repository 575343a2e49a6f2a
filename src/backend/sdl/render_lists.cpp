#include "backend/sdl/render_lists.hpp"

#include <algorithm>

#include "backend/sdl/driver_time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace backend::sdl {

namespace {

constexpr std::size_t floats_per_instance = 16;

glm::dvec3 translation_of(const glm::mat4& world) { return glm::dvec3(engine::vec3(world[3])); }

}  // namespace

void RenderLists::clear() {
    m_groups.clear();
    m_group_of.clear();
    m_held.clear();
    m_texts.clear();
    m_bursts.clear();
    m_sparks.clear();
    m_cameras.clear();
}

void RenderLists::update(engine::Scene& scene) {
    engine::SceneChanges& feed = scene.changes();
    const bool same_scene = feed.serial() == m_scene_serial;
    feed.watch();
    m_scene_serial = feed.serial();
    m_frame = scene.services().clock.frame();
    if (!scene.take_changes(m_changes) || !same_scene) {
        clear();
        for (engine::SceneObject* object : scene.objects())
            if (object->parent() == nullptr) take_in(*object, true);
        return;
    }
    for (const engine::ObjectChange& change : m_changes) {
        engine::SceneObject* object = scene.find(change.id);
        if (object == nullptr) {
            forget(change.id);
        } else if ((change.what & engine::ObjectChange::rebuilt) != 0) {
            const engine::SceneObject* parent = object->parent();
            take_in(*object, parent == nullptr || parent->active_in_hierarchy());
        } else if (const engine::SceneObject* parent = object->parent(); parent != nullptr) {
            const glm::mat4 parent_world = parent->world_matrix();
            move(*object, &parent_world);
        } else {
            move(*object, nullptr);
        }
    }
    if (m_groups_emptied) drop_empty_groups();
}

RenderLists::HeldObject* RenderLists::held_of(engine::ObjectId id) {
    if (id.index >= m_held.size()) return nullptr;
    HeldObject& held = m_held[id.index];
    return held.generation == id.generation ? &held : nullptr;
}

void RenderLists::take_in(engine::SceneObject& object, bool parent_active) {
    const engine::ObjectId id = object.id();
    forget(id);
    const bool active = parent_active && object.active_self();
    if (active) {
        if (id.index >= m_held.size()) m_held.resize(id.index + 1);
        HeldObject& held = m_held[id.index];
        held.generation = id.generation;
        auto hold = [&](const void* component, Kind kind) -> Held& {
            return held.items.emplace_back(Held{component, kind});
        };
        for (const auto& component : object.components()) {
            if (component->removed() || !component->enabled()) continue;
            const engine::Component* c = component.get();
            if (c->is<engine::MeshRenderer>()) {
                auto* renderer = static_cast<const engine::MeshRenderer*>(c);
                if (renderer->visible && renderer->mesh && renderer->material) {
                    const Owner owner{id.index, static_cast<std::uint32_t>(held.items.size())};
                    add_instance(*renderer, object.world_matrix(), owner, hold(renderer, Kind::mesh));
                }
            } else if (c->is<engine::ParticleBurst>()) {
                auto* burst = static_cast<const engine::ParticleBurst*>(c);
                const Owner owner{id.index, static_cast<std::uint32_t>(held.items.size())};
                hold(burst, Kind::burst).index = static_cast<std::uint32_t>(m_bursts.size());
                m_bursts.push_back(Burst{burst, owner, object.position(), {}});
            } else if (c->is<engine::TextMesh>()) {
                auto* text = static_cast<const engine::TextMesh*>(c);
                m_texts.push_back(text);
                hold(text, Kind::text);
            } else if (c->is<engine::Camera>()) {
                auto* camera = static_cast<const engine::Camera*>(c);
                m_cameras.push_back(camera);
                hold(camera, Kind::camera);
            }
        }
    }
    // An inactive object hides its whole subtree: what the children held goes too.
    for (engine::SceneObject* child : object.children()) take_in(*child, active);
}

void RenderLists::forget(engine::ObjectId id) {
    HeldObject* object = held_of(id);
    if (object == nullptr) return;
    for (const Held& held : object->items) {
        auto is_held = [&](const void* item) { return item == held.component; };
        switch (held.kind) {
            case Kind::mesh: remove_instance(held); break;
            case Kind::text: std::erase_if(m_texts, is_held); break;
            case Kind::burst: remove_burst(held); break;
            case Kind::camera: std::erase_if(m_cameras, is_held); break;
        }
    }
    object->items.clear();
    object->generation = 0;
}

void RenderLists::move(engine::SceneObject& object, const glm::mat4* parent_world) {
    const glm::mat4 world = parent_world != nullptr ? *parent_world * object.local_matrix() : object.local_matrix();
    if (HeldObject* held = held_of(object.id()); held != nullptr) {
        for (const Held& item : held->items) {
            if (item.kind == Kind::burst) {
                Burst& burst = m_bursts[item.index];
                burst.origin = object.position();
                m_sparks.set_origin(burst.sparks, burst.origin);
            }
            if (item.kind != Kind::mesh) continue;
            glm::mat4& instance = item.group->instances[item.index];
            item.group->position_sum += translation_of(world) - translation_of(instance);
            instance = world;
            item.group->stale.push_back(item.index);
        }
    }
    for (engine::SceneObject* child : object.children()) move(*child, &world);
}

void RenderLists::add_instance(const engine::MeshRenderer& renderer, const glm::mat4& world, Owner owner,
                               Held& held) {
    const GroupKey key{renderer.mesh.get(), renderer.material.get()};
    Group*& group = m_group_of[key];
    if (group == nullptr) {
        m_groups.push_back(std::make_unique<Group>());
        group = m_groups.back().get();
        group->mesh = renderer.mesh;
        group->material = renderer.material;
        group->buffer = make_buffer();
    }
    held.group = group;
    held.index = static_cast<std::uint32_t>(group->instances.size());
    group->instances.push_back(world);
    group->owners.push_back(owner);
    group->position_sum += translation_of(world);
    group->stale.push_back(held.index);
}

void RenderLists::remove_instance(const Held& held) {
    Group& group = *held.group;
    const std::uint32_t index = held.index;
    group.position_sum -= translation_of(group.instances[index]);
    const auto last = static_cast<std::uint32_t>(group.instances.size() - 1);
    if (index != last) {
        // The group's last instance takes the place; its holder learns where it went.
        group.instances[index] = group.instances[last];
        group.owners[index] = group.owners[last];
        const Owner& moved = group.owners[index];
        m_held[moved.object].items[moved.item].index = index;
        group.stale.push_back(index);
    }
    group.instances.pop_back();
    group.owners.pop_back();
    if (group.instances.empty()) {
        group.position_sum = glm::dvec3(0.0);
        m_groups_emptied = true;
    }
}

void RenderLists::remove_burst(const Held& held) {
    const std::uint32_t index = held.index;
    m_sparks.erase(m_bursts[index].sparks, m_frame);
    if (index + 1 != m_bursts.size()) {
        m_bursts[index] = m_bursts.back();
        const Owner& moved = m_bursts[index].owner;
        m_held[moved.object].items[moved.item].index = index;
    }
    m_bursts.pop_back();
}

void RenderLists::compact_sparks(int lane) {
    m_compacted.clear();
    for (Burst& burst : m_bursts)
        if (burst.sparks.lane == lane) m_compacted.push_back(&burst.sparks);
    m_sparks.compact(lane, m_compacted);
}

void RenderLists::drop_empty_groups() {
    // An empty group would keep its mesh and material alive, and groups of meshes made one per
    // renderer would pile up.
    std::erase_if(m_groups, [&](const std::unique_ptr<Group>& group) {
        if (!group->instances.empty()) return false;
        m_group_of.erase(GroupKey{group->mesh.get(), group->material.get()});
        return true;
    });
    m_groups_emptied = false;
}

void RenderLists::upload(DrawStats& stats) {
    constexpr auto instance_bytes = static_cast<GLsizeiptr>(floats_per_instance * sizeof(float));
    for (const std::unique_ptr<Group>& owned : m_groups) {
        Group& group = *owned;
        if (group.sorted_each_frame) continue;
        const std::size_t count = group.instances.size();
        if (group.all_stale || count > group.buffer_instances || group.stale.size() * 4 > count) {
            upload_whole(group, group.instances, stats);
            continue;
        }
        if (group.stale.empty()) continue;
        std::sort(group.stale.begin(), group.stale.end());
        glBindBuffer(GL_ARRAY_BUFFER, group.buffer.get());
        // Neighbouring stale instances go in one call.
        for (std::size_t i = 0; i < group.stale.size();) {
            const std::uint32_t first = group.stale[i];
            std::uint32_t end = first + 1;
            while (++i < group.stale.size() && group.stale[i] <= end)
                end = std::max(end, group.stale[i] + 1);
            if (first >= count) continue;
            end = std::min(end, static_cast<std::uint32_t>(count));
            in_driver(stats, [&] {
                glBufferSubData(GL_ARRAY_BUFFER, first * instance_bytes, (end - first) * instance_bytes,
                                &group.instances[first][0][0]);
            });
        }
        group.stale.clear();
    }
}

void RenderLists::upload_whole(Group& group, const std::vector<glm::mat4>& instances, DrawStats& stats) {
    group.stale.clear();
    group.all_stale = false;
    if (instances.empty()) return;
    const std::size_t count = instances.size();
    glBindBuffer(GL_ARRAY_BUFFER, group.buffer.get());
    in_driver(stats, [&] {
        if (count > group.buffer_instances) {
            group.buffer_instances = count + count / 2;
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(group.buffer_instances * floats_per_instance * sizeof(float)),
                         nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * floats_per_instance * sizeof(float)),
                        &instances.front()[0][0]);
    });
}

const engine::Camera* RenderLists::first_camera() const {
    const engine::Camera* first = nullptr;
    for (const engine::Camera* camera : m_cameras)
        if (first == nullptr || camera->object().creation_order() < first->object().creation_order()) first = camera;
    return first;
}

}  // namespace backend::sdl
