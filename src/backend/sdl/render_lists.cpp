/*
 * Turns the scene's change feed into dense lists ready for drawing. update() sorts the changes,
 * forgets objects that went, places those that moved and takes in those rebuilt; upload() then
 * sends the changed matrices to the GPU, so it belongs after update(). Links run both ways: a
 * root's record holds items pointing at instances and bursts, and each instance or burst names its
 * owner item. Whatever moves an entry has to mend the opposite link. Removed instances leave
 * holes, which are reused or filled before the update ends.
 */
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

// The fourth column holds the position. It is widened to double because position_sum is kept by
// adding and subtracting over many frames, where float rounding would build up.
glm::dvec3 translation_of(const glm::mat4& world) { return glm::dvec3(engine::vec3(world[3])); }

}  // namespace

void RenderLists::clear() {
    m_groups.clear();
    m_group_of.clear();
    m_held.clear();
    m_trees.clear();
    m_free_trees.clear();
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
    // The changes are sorted by kind first and acted on after, each kind in a loop of its own:
    // a short loop over many objects lets the processor fetch several from memory at once,
    // where one that does everything for each waits for each in turn. What is new or rebuilt is
    // taken in after what went, so that new instances take the places of those gone instead of
    // the groups' last moving into them.
    m_gone.clear();
    m_moved.clear();
    m_moved_parts.clear();
    m_rebuilt.clear();
    // An object reported both moved and rebuilt goes only to the rebuilt list, which is enough:
    // taking it in reads its present matrices anyway.
    const bool told = scene.take_changes_each([&](const engine::ObjectChange& change, engine::SceneObject* object) {
        if (!same_scene) return;  // everything is taken in anew below
        if (object == nullptr)
            m_gone.push_back(change.id);
        else if ((change.what & engine::ObjectChange::rebuilt) != 0)
            m_rebuilt.push_back(object);
        else if (object->parent() == nullptr)
            m_moved.push_back(Moved{change.id, object, {}, {}});
        else
            m_moved_parts.push_back(object);
    });
    if (!told || !same_scene) {
        clear();
        for (engine::SceneObject* object : scene.objects())
            if (object->parent() == nullptr) take_in(*object);
        return;
    }
    for (engine::ObjectId id : m_gone) forget(id);
    // What each moved root holds, where it is, then its parts placed: short loops, the first
    // only fetching the records of many roots at once.
    for (Moved& root : m_moved) root.items = items_of_moved(root.id, *root.object);
    // The spans found above point into m_held and m_trees, so nothing may be added or dropped
    // until the moves are done. Taking in rebuilt objects can grow both vectors and therefore
    // comes later.
    for (Moved& root : m_moved) root.world = root.object->local_matrix();
    for (const Moved& root : m_moved) move(root, scene);
    // Comes after the roots: move() places a child from its stored offset, which is out of date if
    // the child moved as well. This corrects the instance and the offset.
    for (engine::SceneObject* part : m_moved_parts) move_part(*part, scene);
    for (engine::SceneObject* object : m_rebuilt) take_in(*object);
    // Waits until all additions are in, since each may use up a hole. Afterwards every group's
    // instances are dense again.
    for (const std::unique_ptr<Group>& group : m_groups)
        if (!group->holes.empty()) fill_holes(*group);
    if (m_groups_emptied) drop_empty_groups();
}

// Finds nothing for an id whose slot now belongs to another generation, so a late reference to a
// gone object cannot reach its successor's record.
RenderLists::HeldObject* RenderLists::held_of(engine::ObjectId id) {
    if (id.index >= m_held.size()) return nullptr;
    HeldObject& held = m_held[id.index];
    return held.generation == id.generation ? &held : nullptr;
}

std::span<RenderLists::Held> RenderLists::items_of_moved(engine::ObjectId id, const engine::SceneObject& object) {
    // The mark is only a hint. It counts when it is within the array and the record there names
    // this very id; otherwise the table by slot decides.
    if (const std::uint32_t tree = object.watcher_mark(); tree < m_trees.size() && m_trees[tree].root == id)
        return m_trees[tree].items();
    // A root without parts, or one whose mark another keeper of the scene's contents overwrote.
    HeldObject* held = held_of(id);
    return held == nullptr ? std::span<Held>() : items_of(*held);
}

std::span<RenderLists::Held> RenderLists::items_of(HeldObject& root) {
    return root.tree == no_tree ? std::span<Held>(root.items) : m_trees[root.tree].items();
}

// Needs the root's record to be claimed already. The first item of a part moves the root's own
// items into a Tree in the same order, so the item numbers stored in their owners stay right: a
// root's mesh stays item 0 and its child's mesh becomes item 1. The returned reference holds only
// until the next item is added.
RenderLists::Held& RenderLists::hold(engine::SceneObject& root, const Held& held) {
    HeldObject& record = m_held[root.id().index];
    if (record.tree == no_tree && held.depth > 0) {
        if (m_free_trees.empty()) {
            record.tree = static_cast<std::uint32_t>(m_trees.size());
            m_trees.emplace_back();
        } else {
            record.tree = m_free_trees.back();
            m_free_trees.pop_back();
        }
        Tree& tree = m_trees[record.tree];
        tree.root = root.id();
        for (const Held& item : record.items) tree.push(item);
        record.items = {};
        root.set_watcher_mark(record.tree);
    }
    if (record.tree == no_tree) return record.items.emplace_back(held);
    return m_trees[record.tree].push(held);
}

// Up to three items stay in `near`. The fourth copies those three to `far` and follows them there,
// and from then on `far` alone is read, even if it shrinks to two. Once `far` is empty, count is 0
// too and `near` serves again.
RenderLists::Held& RenderLists::Tree::push(const Held& held) {
    if (far.empty() && count < inline_items) {
        near[count] = held;
        return near[count++];
    }
    if (far.empty()) far.assign(near.begin(), near.begin() + count);
    ++count;
    return far.emplace_back(held);
}

void RenderLists::Tree::pop() {
    --count;
    if (!far.empty()) far.pop_back();
}

void RenderLists::Tree::clear() {
    count = 0;
    far.clear();
}

// May resize m_held, so references to records taken before the call must not be used after it.
// Generation 0 marks a free record, which needs no forgetting.
RenderLists::HeldObject& RenderLists::claim(engine::ObjectId id) {
    if (id.index >= m_held.size()) m_held.resize(id.index + 1);
    // An object the feed has yet to report gone may still hold the slot: a root taken in early
    // can meet it, when a part joined it before the root's own change came.
    if (const std::uint32_t before = m_held[id.index].generation; before != 0 && before != id.generation)
        forget(engine::ObjectId{id.index, before});
    HeldObject& held = m_held[id.index];
    held.generation = id.generation;
    return held;
}

// Works for new and known objects alike, as what is held is dropped before the subtree is read
// again. Dropping goes by the holder recorded earlier, not by the present parent, so an object
// that changed trees leaves the list of its old root. The depth stops at 2: a grandchild and
// anything below it are treated the same.
void RenderLists::take_in(engine::SceneObject& object) {
    engine::SceneObject* root = &object;
    int depth = 0;
    while (root->parent() != nullptr) {
        root = root->parent();
        depth = std::min(depth + 1, 2);
    }
    const engine::SceneObject* parent = object.parent();
    drop_subtree(object);
    add_subtree(object, *root, depth, parent == nullptr || parent->active_in_hierarchy());
}

void RenderLists::add_subtree(engine::SceneObject& object, engine::SceneObject& root_object, int depth,
                              bool parent_active) {
    const bool active = parent_active && object.active_self();
    if (active) {
        const engine::ObjectId id = object.id();
        const engine::ObjectId root = root_object.id();
        claim(root);
        claim(id).holder = root;
        auto hold = [&](const void* component, Kind kind) -> Held& {
            // Only a direct child stores its local matrix, because move() uses the offset at depth
            // 1 alone.
            return this->hold(root_object, Held{component, nullptr, 0, kind, static_cast<std::uint8_t>(depth), id,
                                                depth == 1 ? object.local_matrix() : glm::mat4(1.0f)});
        };
        for (const auto& component : object.components()) {
            if (component->removed() || !component->enabled()) continue;
            const engine::Component* c = component.get();
            // The number of items held so far is the place the next one will get, so the owner has
            // to be made before hold() adds the item.
            const Owner owner{root.index, static_cast<std::uint32_t>(items_of(m_held[root.index]).size())};
            if (c->is<engine::MeshRenderer>()) {
                auto* renderer = static_cast<const engine::MeshRenderer*>(c);
                // These settings are read here only. A renderer that is skipped now is not looked
                // at again until its object, or one above it, is reported rebuilt or the scene is
                // read whole.
                if (renderer->visible && renderer->mesh && renderer->material)
                    add_instance(*renderer, object.world_matrix(), owner, hold(renderer, Kind::mesh));
            } else if (c->is<engine::ParticleBurst>()) {
                auto* burst = static_cast<const engine::ParticleBurst*>(c);
                // The burst is pushed right after this, so the present size is the index it will
                // have.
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
    // An inactive object hides its whole subtree.
    for (engine::SceneObject* child : object.children())
        add_subtree(*child, root_object, std::min(depth + 1, 2), active);
}

// Removes a part's items from its root's list, or a root's whole list at once, then frees the
// record and goes on to the children. Children of a dropped root find no holder any more and just
// free their own records.
void RenderLists::drop_subtree(engine::SceneObject& object) {
    const engine::ObjectId id = object.id();
    if (HeldObject* held = held_of(id); held != nullptr) {
        if (held->holder != id) drop_items_of(held->holder, id);
        // Taken in again as a root, or no root any more: what it held as one goes.
        drop_all_items(*held);
        held->generation = 0;
    }
    for (engine::SceneObject* child : object.children()) drop_subtree(*child);
}

// Unlike drop_subtree(), this has only an id and cannot walk the children. Their items go with a
// root's list, but their own records stay until they are forgotten, dropped or claimed in turn.
void RenderLists::forget(engine::ObjectId id) {
    HeldObject* held = held_of(id);
    if (held == nullptr) return;
    if (held->holder != id) drop_items_of(held->holder, id);
    // A root goes with its whole tree (a part taken elsewhere meanwhile is taken in again).
    drop_all_items(*held);
    held->generation = 0;
}

void RenderLists::drop_items_of(engine::ObjectId holder, engine::ObjectId object) {
    HeldObject* tree = held_of(holder);
    if (tree == nullptr) return;
    // From the end, so that what a removal moves into the gap has been looked at already.
    for (std::size_t i = items_of(*tree).size(); i-- > 0;)
        if (items_of(*tree)[i].object == object) drop_item(holder.index, i);
}

void RenderLists::drop_all_items(HeldObject& holder) {
    // By reference on purpose: releasing one burst can renumber a later item of this list. If the
    // root holds bursts 0 and 1 and they are the only ones, releasing 0 moves the other to 0 and
    // writes that into its item, which has to be read updated.
    for (const Held& held : items_of(holder)) release(held);
    holder.items.clear();
    if (holder.tree == no_tree) return;
    Tree& tree = m_trees[holder.tree];
    tree.clear();
    // A blank root keeps an old mark on the object from matching this record while it is free.
    tree.root = {};
    m_free_trees.push_back(holder.tree);
    holder.tree = no_tree;
}

// Removes by swapping with the last item, so the order is not kept: dropping item 0 of A, B, C
// leaves C, B, and C's owner entry changes from item 2 to 0. Texts and cameras store no item
// number and need no mending.
void RenderLists::drop_item(std::uint32_t holder, std::size_t item) {
    HeldObject& tree = m_held[holder];
    const std::span<Held> items = items_of(tree);
    release(items[item]);
    // The tree's last item takes the place; where it is held learns its new place.
    if (const std::size_t last = items.size() - 1; item != last) {
        Held& moved = items[item] = items[last];
        const auto at = static_cast<std::uint32_t>(item);
        if (moved.kind == Kind::mesh) moved.group->owners[moved.index].item = at;
        if (moved.kind == Kind::burst) m_bursts[moved.index].owner.item = at;
    }
    if (tree.tree == no_tree) tree.items.pop_back();
    else m_trees[tree.tree].pop();
}

// Takes the item out of the list for its kind but leaves the holder's own list alone, which is the
// caller's to shorten. Texts and cameras are searched by address without reading the component,
// which may be freed.
void RenderLists::release(const Held& held) {
    auto is_held = [&](const void* item) { return item == held.component; };
    switch (held.kind) {
        case Kind::mesh: remove_instance(held); break;
        case Kind::text: std::erase_if(m_texts, is_held); break;
        case Kind::burst: remove_burst(held); break;
        case Kind::camera: std::erase_if(m_cameras, is_held); break;
    }
}

void RenderLists::move(const Moved& root, engine::Scene& scene) {
    const glm::mat4& world = root.world;
    for (const Held& item : root.items) {
        if (item.depth == 0) {
            // A root has no parent, so its local matrix, stored in root.world, is its world
            // matrix.
            place(item, world, root.object->position());
        } else if (item.depth == 1 && item.kind == Kind::mesh) {
            // A child's world matrix as its parent's world times its own local one.
            place(item, world * item.offset, {});
        } else if (item.kind != Kind::mesh && item.kind != Kind::burst) {
            // Reached by texts and cameras that are not on the root itself.
            continue;  // read where it is when drawn
        } else if (const engine::SceneObject* part = scene.find(item.object); part != nullptr) {
            // Deeper parts, and bursts on direct children, are asked for their own world matrix
            // and position; one that is no longer in the scene is skipped.
            place(item, part->world_matrix(), part->position());
        }
    }
}

void RenderLists::move_part(engine::SceneObject& part, engine::Scene& scene) {
    const engine::SceneObject* root = &part;
    while (root->parent() != nullptr) root = root->parent();
    HeldObject* tree = held_of(root->id());
    if (tree == nullptr) return;
    // True for the moved part itself and everything below it, as all of these moved along with it.
    // The root's other items keep their places.
    auto within = [&](const engine::SceneObject* o) {
        for (; o != nullptr; o = o->parent())
            if (o == &part) return true;
        return false;
    };
    for (Held& item : items_of(*tree)) {
        const engine::SceneObject* object = scene.find(item.object);
        if (object == nullptr || !within(object)) continue;
        // Kept for later updates in which only the root moves and move() multiplies by this
        // offset.
        if (item.depth == 1) item.offset = object->local_matrix();
        place(item, object->world_matrix(), object->position());
    }
}

void RenderLists::place(const Held& held, const glm::mat4& world, engine::vec3 position) {
    if (held.kind == Kind::burst) {
        Burst& burst = m_bursts[held.index];
        burst.origin = position;
        m_sparks.set_origin(burst.sparks, burst.origin);
    }
    if (held.kind != Kind::mesh) return;
    glm::mat4& instance = held.group->instances[held.index];
    // Adjusts the sum by the difference, so the old matrix must still be there: an instance going
    // from x = 10 to x = 14 adds 4.
    held.group->position_sum += translation_of(world) - translation_of(instance);
    instance = world;
    // The same index may be listed twice in one update; upload() merges repeats.
    held.group->stale.push_back(held.index);
}

// Finds or makes the group for the renderer's mesh and material, then puts the matrix in a hole or
// at the end and links item and instance to each other. Groups are held by unique_ptr, so the
// pointer stored in the item stays valid when m_groups grows.
void RenderLists::add_instance(const engine::MeshRenderer& renderer, const glm::mat4& world, Owner owner,
                               Held& held) {
    const GroupKey key{renderer.mesh.get(), renderer.material.get()};
    // A new key gets a null pointer here, which is what marks the group as still to be made.
    Group*& group = m_group_of[key];
    if (group == nullptr) {
        m_groups.push_back(std::make_unique<Group>());
        group = m_groups.back().get();
        group->mesh = renderer.mesh;
        group->material = renderer.material;
        group->buffer = make_buffer();
    }
    held.group = group;
    if (group->holes.empty()) {
        held.index = static_cast<std::uint32_t>(group->instances.size());
        group->instances.push_back(world);
        group->owners.push_back(owner);
    } else {
        held.index = group->holes.back();
        group->holes.pop_back();
        group->instances[held.index] = world;
        group->owners[held.index] = owner;
    }
    group->position_sum += translation_of(world);
    group->stale.push_back(held.index);
}

// The matrix stays where it is until a new instance takes the hole or fill_holes() closes it. Only
// the sum changes at once, so it counts living instances alone.
void RenderLists::remove_instance(const Held& held) {
    Group& group = *held.group;
    group.position_sum -= translation_of(group.instances[held.index]);
    group.holes.push_back(held.index);
}

// Closes the gaps from the end. With six instances and holes 1, 4 and 5, instances 5 and 4 are
// popped as holes, then instance 3 moves to 1, leaving three. Sorting lets the highest remaining
// hole be compared with the last instance, so a hole is never moved into another.
void RenderLists::fill_holes(Group& group) {
    std::sort(group.holes.begin(), group.holes.end());
    auto pop = [&] {
        group.instances.pop_back();
        group.owners.pop_back();
    };
    std::size_t first = 0;
    std::size_t end = group.holes.size();
    while (first < end) {
        const auto last = static_cast<std::uint32_t>(group.instances.size() - 1);
        if (group.holes[end - 1] == last) {
            pop();
            --end;
            continue;
        }
        // The group's last instance, not a hole, takes the first hole; its holder learns where it went.
        const std::uint32_t index = group.holes[first++];
        group.instances[index] = group.instances[last];
        group.owners[index] = group.owners[last];
        const Owner& moved = group.owners[index];
        items_of(m_held[moved.object])[moved.item].index = index;
        group.stale.push_back(index);
        pop();
    }
    group.holes.clear();
    if (group.instances.empty()) {
        group.position_sum = glm::dvec3(0.0);
        // Only noted here, as the caller is still looping over m_groups.
        m_groups_emptied = true;
    }
}

void RenderLists::remove_burst(const Held& held) {
    const std::uint32_t index = held.index;
    // Comes first, while the entry still holds its own sparks; the last burst may overwrite it
    // next.
    m_sparks.erase(m_bursts[index].sparks, m_frame);
    if (index + 1 != m_bursts.size()) {
        m_bursts[index] = m_bursts.back();
        const Owner& moved = m_bursts[index].owner;
        // The burst moved into the gap belongs to another item, which must learn the new index or
        // it would later place or remove the wrong burst.
        items_of(m_held[moved.object])[moved.item].index = index;
    }
    m_bursts.pop_back();
}

// Collects pointers into m_bursts, which hold only as long as no burst is added or removed, so the
// list is built anew for each call.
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
        // The map entry goes before the group, whose mesh and material give the key; a leftover
        // entry would point at a destroyed group.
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
        // Past a quarter stale, one whole write replaces many small ones: of 100 instances, 25
        // stale entries are sent in pieces and 26 send everything. Repeated entries count too.
        if (group.all_stale || count > group.buffer_instances || group.stale.size() * 4 > count) {
            upload_whole(group, group.instances, stats);
            continue;
        }
        if (group.stale.empty()) continue;
        std::sort(group.stale.begin(), group.stale.end());
        glBindBuffer(GL_ARRAY_BUFFER, group.buffer.get());
        // Neighbouring stale instances go in one call.
        for (std::size_t i = 0; i < group.stale.size();) {
            // Sorted entries 2, 3, 3, 5 become two writes, 2 up to 4 and 5 up to 6, with the end
            // exclusive; repeats and direct neighbours extend the range.
            const std::uint32_t first = group.stale[i];
            std::uint32_t end = first + 1;
            while (++i < group.stale.size() && group.stale[i] <= end)
                end = std::max(end, group.stale[i] + 1);
            // An index can lie past the end if its instance was changed and the group then shrank.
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
            // Half as much room again: 100 instances reserve 150. The new store starts without the
            // old contents, which is fine because all instances are written next.
            group.buffer_instances = count + count / 2;
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(group.buffer_instances * floats_per_instance * sizeof(float)),
                         nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * floats_per_instance * sizeof(float)),
                        &instances.front()[0][0]);
    });
}

// Null when no camera is held. The list's order depends on when objects were taken in and changes
// as they are rebuilt, so creation order decides instead.
const engine::Camera* RenderLists::first_camera() const {
    const engine::Camera* first = nullptr;
    for (const engine::Camera* camera : m_cameras)
        if (first == nullptr || camera->object().creation_order() < first->object().creation_order()) first = camera;
    return first;
}

}  // namespace backend::sdl
