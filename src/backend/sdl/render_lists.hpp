#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/gl_objects.hpp"
#include "backend/sdl/spark_buffers.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scene_changes.hpp"

namespace engine {
class Camera;
class Component;
class MeshRenderer;
class ParticleBurst;
class Scene;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace backend::sdl {

/// What a scene draws, kept between frames and updated from the scene's change feed: a frame
/// costs what changed in it, not what the scene holds. Mesh renderers that share a mesh and a
/// material form a group whose instance matrices live in a GPU buffer of its own; an instance
/// that comes or goes changes that buffer only where it lies (a new one takes the place of one
/// gone in the same update, or the group's last moves into it), so tens of thousands of trace
/// dots that never move cost nothing a frame.
/// Particle bursts keep their sparks' records in GPU buffers the same way (SparkBuffers); their
/// settings are read when their object is taken in, so a burst changed later must say so like a
/// mesh renderer (`object().changed(ObjectChange::rebuilt)`). Needs a current GL context for its
/// whole life.
class RenderLists {
public:
    /// Where the lists hold an instance's renderer: the slot index of the root of its object's
    /// tree, and the item's place among what the lists hold of that tree.
    struct Owner {
        std::uint32_t object;
        std::uint32_t item;
    };
    struct Group {
        engine::MeshPtr mesh;
        engine::MaterialPtr material;
        std::vector<glm::mat4> instances;
        std::vector<Owner> owners;  // of each instance
        glm::dvec3 position_sum{0.0};                      // of the instances, for their mean depth
        GlBuffer buffer;
        std::size_t buffer_instances = 0;  // room in the buffer
        /// The mesh's buffers and this group's instances, made by the renderer for the mesh's
        /// GPU copy numbered `vertex_array_mesh` (GpuMesh::serial).
        GlVertexArray vertex_array;
        std::uint64_t vertex_array_mesh = 0;
        std::vector<std::uint32_t> stale;  // instances whose buffer copy is out of date
        /// Places of instances gone in this update, for those that come to take; what is left
        /// is filled from the end when the update is over.
        std::vector<std::uint32_t> holes;
        bool all_stale = true;
        /// Set by the renderer for a group it sorts and writes whole every frame (upload_whole),
        /// which upload() then leaves alone.
        bool sorted_each_frame = false;
    };

    struct Burst {
        const engine::ParticleBurst* burst;
        Owner owner;
        engine::vec3 origin;  // where its object is
        SparkBuffers::Place sparks;
    };

    RenderLists() = default;
    RenderLists(const RenderLists&) = delete;
    RenderLists& operator=(const RenderLists&) = delete;

    /// Brings the lists up to date with the scene. Another scene than last time is read whole.
    void update(engine::Scene& scene);
    /// Sends each group's stale instances to its buffer.
    void upload(DrawStats& stats);
    /// Writes `instances` (a group's, in the order to draw them) to its buffer whole.
    void upload_whole(Group& group, const std::vector<glm::mat4>& instances, DrawStats& stats);

    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }
    const std::vector<const engine::TextMesh*>& text_meshes() const { return m_texts; }
    std::vector<Burst>& bursts() { return m_bursts; }
    SparkBuffers& sparks() { return m_sparks; }
    /// Writes the records of the bursts in a lane of the sparks one after the other again.
    void compact_sparks(int lane);
    /// The camera made first, of those on active objects.
    const engine::Camera* first_camera() const;

private:
    enum class Kind : std::uint8_t { mesh, text, burst, camera };
    struct Held {
        const void* component;  // only compared: it may be freed already
        Group* group = nullptr;    // of a mesh renderer's instance,
        std::uint32_t index = 0;  // and its place in the group, or a burst's in the bursts
        Kind kind;
        /// Of its object in its tree: 0 the root, 1 a child of the root, 2 anything deeper.
        std::uint8_t depth = 0;
        engine::ObjectId object;  // whose component it is
        glm::mat4 offset{1.0f};   // a child's local matrix: where it sits on the root
    };
    static constexpr std::uint32_t no_tree = ~std::uint32_t{0};
    /// What the lists know of the object in one slot of the scene, by the slot's index: no
    /// hashing, and the memory stays for the slot's next object. What a tree draws is held
    /// together by its root, so that a moving root (a shot and its glowing parts) places every
    /// part from its own matrix without visiting the part objects.
    struct HeldObject {
        std::uint32_t generation = 0;
        std::uint32_t tree = no_tree;  // where its items are, when this object is a root with parts
        engine::ObjectId holder;  // the root whose items hold this object's
        std::vector<Held> items;  // of the whole tree, when this object is a root without parts
    };
    /// The items of a root with parts, in one dense array for all such roots that the root's
    /// object points into (SceneObject::watcher_mark). The roots that fly every frame are these
    /// (shots and their glowing parts): reached from the object the step has just written, with
    /// their first items inline, their records are not looked up in the table by slot, which
    /// spans every trace dot, nor in a list of their own.
    struct Tree {
        static constexpr std::uint32_t inline_items = 3;
        // What a lookup reads first comes before the items.
        engine::ObjectId root;  // none while the record is free
        std::uint32_t count = 0;
        std::vector<Held> far;  // all the items, once they outgrew `near`
        std::array<Held, inline_items> near{};

        std::span<Held> items() { return far.empty() ? std::span<Held>(near.data(), count) : std::span<Held>(far); }
        Held& push(const Held& held);
        void pop();
        void clear();
    };
    struct GroupKey {
        const engine::Mesh* mesh;
        const engine::Material* material;
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupKeyHash {
        std::size_t operator()(const GroupKey& k) const {
            return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
        }
    };

    void clear();
    /// (Re)reads an object and its subtree.
    void take_in(engine::SceneObject& object);
    void add_subtree(engine::SceneObject& object, engine::SceneObject& root, int depth, bool parent_active);
    /// Drops what the lists hold of an object and its subtree.
    void drop_subtree(engine::SceneObject& object);
    /// Drops what the lists hold of an object that is gone.
    void forget(engine::ObjectId id);
    /// The object's record, taken over from an object of the slot before it that was not forgotten.
    HeldObject& claim(engine::ObjectId id);
    std::span<Held> items_of(HeldObject& root);
    /// Adds an item to what a root holds; the first of a part gives the root a Tree.
    Held& hold(engine::SceneObject& root, const Held& held);
    void drop_items_of(engine::ObjectId holder, engine::ObjectId object);
    void drop_all_items(HeldObject& holder);
    void drop_item(std::uint32_t holder, std::size_t item);
    void release(const Held& held);
    struct Moved;
    /// Places what a root that moved holds.
    void move(const Moved& root, engine::Scene& scene);
    void move_part(engine::SceneObject& part, engine::Scene& scene);
    void place(const Held& held, const glm::mat4& world, engine::vec3 position);
    HeldObject* held_of(engine::ObjectId id);
    /// What a root that moved holds, found from its object where it can be.
    std::span<Held> items_of_moved(engine::ObjectId id, const engine::SceneObject& object);
    void add_instance(const engine::MeshRenderer& renderer, const glm::mat4& world, Owner owner, Held& held);
    void remove_instance(const Held& held);
    void remove_burst(const Held& held);
    void fill_holes(Group& group);
    void drop_empty_groups();

    std::uint64_t m_scene_serial = 0;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::unordered_map<GroupKey, Group*, GroupKeyHash> m_group_of;
    std::vector<HeldObject> m_held;  // by slot index
    std::vector<Tree> m_trees;
    std::vector<std::uint32_t> m_free_trees;
    struct Moved {
        engine::ObjectId id;
        const engine::SceneObject* object;
        std::span<const Held> items;  // what the lists hold of it
        glm::mat4 world;
    };
    // The changes of one update by kind, reused.
    std::vector<engine::ObjectId> m_gone;
    std::vector<Moved> m_moved;  // roots
    std::vector<engine::SceneObject*> m_moved_parts;
    std::vector<engine::SceneObject*> m_rebuilt;
    std::vector<const engine::TextMesh*> m_texts;
    std::vector<Burst> m_bursts;
    SparkBuffers m_sparks;
    std::vector<SparkBuffers::Place*> m_compacted;  // reused
    std::uint64_t m_frame = 0;  // the scene's, at the last update
    std::vector<const engine::Camera*> m_cameras;
    bool m_groups_emptied = false;
};

}  // namespace backend::sdl
