#include "engine/scene/scene.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <new>
#include <typeinfo>

#include "engine/runtime/services.hpp"

namespace engine {

Scene::Scene(Services& services) : m_services(services) {}

Scene::~Scene() {
    // Nothing looks anything up any more: the indexes go first rather than one object at a time.
    m_by_name.clear();
    m_by_tag.clear();
    // Components unregister from the physics world and the widget system as they go, so every
    // object is freed while those still exist.
    for (Slot& slot : m_slots)
        if (slot.object != nullptr && slot.object->m_parent == nullptr) free_subtree(*slot.object);
    for (Slot& slot : m_slots)
        if (slot.object != nullptr) release(slot);
}

// --- objects -----------------------------------------------------------------------------------

SceneObject& Scene::allocate(std::string name, const std::string* tag) {
    std::uint32_t index;
    if (!m_free_slots.empty()) {
        index = m_free_slots.back();
        m_free_slots.pop_back();
    } else {
        m_slots.emplace_back();
        index = static_cast<std::uint32_t>(m_slots.size());
    }
    Slot& slot = m_slots[index - 1];
    ObjectId id{index, slot.generation};
    slot.object = new (m_storage.take()) SceneObject(*this, id, m_next_sequence++, std::move(name));
    ++m_live_count;
    SceneObject& object = *slot.object;
    // A template's tag goes straight into the index, rather than through "Untagged" first.
    if (tag != nullptr) object.m_tag = *tag;
    m_by_name.insert(object.m_name, object);
    m_by_tag.insert(object.m_tag, object);
    object.changed(ObjectChange::rebuilt);
    return object;
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    SceneObject& object = allocate(std::move(name));
    if (parent != nullptr) object.set_parent(parent, false);
    return object;
}

SceneObject& Scene::build_from(const TemplateNode& node, SceneObject* parent, std::vector<Component*>& created) {
    SceneObject& object = allocate(node.name, &node.tag);
    object.m_active = node.active;
    object.m_local_position = node.local_position;
    object.m_local_rotation = node.local_rotation;
    object.m_local_scale = node.local_scale;
    if (parent != nullptr) object.set_parent(parent, false);
    object.m_components.reserve(node.components.size());
    for (const auto& prototype : node.components) {
        std::unique_ptr<Component> copy = prototype->clone();
        copy->m_object = &object;
        Component& c = *copy;
        object.m_components.push_back(std::move(copy));
        ++object.m_component_changes;
        register_component(c);
        created.push_back(&c);
    }
    for (const TemplateNode& child : node.children) build_from(child, &object, created);
    return object;
}

SceneObject& Scene::instantiate(const ObjectTemplate& prototype, vec3 position, vec3 euler_degrees,
                                SceneObject* parent) {
    return instantiate(prototype, position, quat_from_euler(euler_degrees), parent);
}

SceneObject& Scene::instantiate(const ObjectTemplate& prototype, vec3 position, quat rotation, SceneObject* parent) {
    ENGINE_ASSERT(static_cast<bool>(prototype), "instantiate of an empty template");
    std::vector<Component*> created;
    SceneObject& root = build_from(prototype.root(), parent, created);
    root.set_position(position);
    root.set_rotation(rotation);
    // Creation steps run once the whole tree exists, so that each can find its children.
    for (Component* c : created)
        if (!c->m_removed) c->on_create();
    return root;
}

namespace {

// Where the next entry of a component list goes.
std::uint32_t list_position(const std::vector<Component*>& list) {
    ENGINE_ASSERT(list.size() < std::numeric_limits<std::uint32_t>::max(), "too many components in one scene");
    return static_cast<std::uint32_t>(list.size());
}

}  // namespace

void Scene::register_component(Component& component) {
    component.m_registry_index = list_position(m_components);
    m_components.push_back(&component);
    if (component.m_has_frame_step) {
        component.m_stepper_index = list_position(m_steppers);
        m_steppers.push_back(&component);
    }
    component.m_unstarted_index = list_position(m_unstarted);
    m_unstarted.push_back(&component);
    component.m_timing_slot = m_timing.by_type.empty() ? -1 : timing_slot_of(component);
}

void Scene::unregister_component(Component& component) {
    m_components[component.m_registry_index] = nullptr;
    ++m_component_holes;
    if (component.m_has_frame_step) {
        m_steppers[component.m_stepper_index] = nullptr;
        ++m_stepper_holes;
    }
    // A started component has already left the list of start steps to come.
    if (!component.m_started) {
        m_unstarted[component.m_unstarted_index] = nullptr;
        m_unstarted_holes = true;
    }
}

void Scene::destroy(SceneObject& object) {
    if (object.m_doomed) return;
    object.m_doomed = true;
    object.m_doomed_in_contacts = m_delivering_contacts;
    m_doomed.push_back(object.id());
    for (SceneObject* child : object.m_children) destroy(*child);
}

void Scene::destroy(ObjectId id) {
    if (SceneObject* object = find(id)) destroy(*object);
}

void Scene::destroy_after(SceneObject& object, float delay) {
    m_timed.add(static_cast<double>(m_services.clock.time()) + delay, object.id());
}

void Scene::expire_timed() {
    m_due.clear();
    m_timed.take_due(m_services.clock.time(), [&](ObjectId id) { m_due.push_back(id); });
    // An object freed meanwhile is simply not found.
    for (ObjectId id : m_due) destroy(id);
}

void Scene::keep_across_loads(SceneObject& object) {
    // Only whole trees survive a load: a kept child would lose its parent.
    if (object.m_parent != nullptr) object.set_parent(nullptr, true);
    object.m_persistent = true;
}

// --- lookups -----------------------------------------------------------------------------------

SceneObject* Scene::find(ObjectId id) const {
    if (id.index == 0 || id.index > m_slots.size()) return nullptr;
    const Slot& slot = m_slots[id.index - 1];
    return slot.generation == id.generation ? slot.object : nullptr;
}

namespace {
bool passes(const SceneObject* object, Search search) {
    return search == Search::all || object->active_in_hierarchy();
}
}  // namespace

SceneObject* Scene::find_by_name(std::string_view name, Search search) const {
    return m_by_name.find_first(name, [search](const SceneObject& o) { return passes(&o, search); });
}

SceneObject* Scene::find_by_tag(std::string_view tag, Search search) const {
    return m_by_tag.find_first(tag, [search](const SceneObject& o) { return passes(&o, search); });
}

std::vector<SceneObject*> Scene::find_all_by_tag(std::string_view tag, Search search) const {
    std::vector<SceneObject*> out;
    out.reserve(m_by_tag.count(tag));
    m_by_tag.for_each(tag, [&](SceneObject& o) {
        if (passes(&o, search)) out.push_back(&o);
    });
    return out;
}

std::size_t Scene::count_with_tag(std::string_view tag, Search search) const {
    if (search == Search::all) return m_by_tag.count(tag);
    std::size_t n = 0;
    m_by_tag.for_each(tag, [&](const SceneObject& o) { n += o.active_in_hierarchy() ? 1 : 0; });
    return n;
}

SceneObject* Scene::find_path(std::string_view path, Search search) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    m_by_name.find_first(first, [&](const SceneObject& candidate) {
        SceneObject* at = candidate.find_child(rest);
        if (at != nullptr && passes(at, search)) found = at;
        return found != nullptr;
    });
    return found;
}

std::vector<SceneObject*> Scene::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_live_count);
    for (const Slot& slot : m_slots)
        if (slot.object != nullptr) out.push_back(slot.object);
    std::sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) { return a->m_sequence < b->m_sequence; });
    return out;
}

void Scene::renamed(SceneObject& object, const std::string& old_name) {
    m_by_name.erase(old_name, object);
    m_by_name.insert(object.m_name, object);
}

void Scene::retagged(SceneObject& object, const std::string& old_tag) {
    m_by_tag.erase(old_tag, object);
    m_by_tag.insert(object.m_tag, object);
}

// --- scenes ------------------------------------------------------------------------------------

void Scene::load(std::string name) { m_pending_load = std::move(name); }

bool Scene::load_now(const std::string& name) {
    if (m_services.scenes.find(name) == nullptr) {
        m_services.log.error("No scene named \"" + name + "\"; staying in \"" + m_active_name + "\"");
        return false;
    }
    m_pending_load = name;
    perform_load();
    return true;
}

void Scene::perform_load() {
    std::string name = std::exchange(m_pending_load, std::string());
    const SceneRegistry::Builder* builder = m_services.scenes.find(name);
    if (builder == nullptr) {
        m_services.log.error("No scene named \"" + name + "\"; staying in \"" + m_active_name + "\"");
        return;
    }
    // Oldest first, as the indexes find them fastest: a battle may leave tens of thousands.
    std::vector<SceneObject*> leaving;
    for (Slot& slot : m_slots)
        if (slot.object != nullptr && slot.object->m_parent == nullptr && !slot.object->m_persistent)
            leaving.push_back(slot.object);
    std::sort(leaving.begin(), leaving.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->m_sequence < b->m_sequence; });
    for (SceneObject* object : leaving) destroy(*object);
    flush_destroyed();
    m_render = RenderSettings{};
    m_active_name = name;
    ++m_loads;
    m_frames_since_load = 0;
    (*builder)(*this);
}

// --- the frame ---------------------------------------------------------------------------------

namespace {

using WallClock = std::chrono::steady_clock;

float microseconds(WallClock::time_point from, WallClock::time_point to) {
    return std::chrono::duration<float, std::micro>(to - from).count();
}

bool may_step(const Component& c) {
    return !c.removed() && c.enabled() && !c.object().doomed() && c.object().active_in_hierarchy();
}

}  // namespace

void Scene::step() {
    const WallClock::time_point began = WallClock::now();
    for (auto& timed : m_timing.by_type) timed.second = 0.0f;
    // 1. The game clock advances by 1/60 × time scale; the frame count always advances.
    m_services.clock.advance();
    m_services.log.set_frame(m_services.clock.frame());
    // 2. The input of this frame was fed by the backend before this call.
    // 3. Widget events: hit tests, clicks, toggles, text fields, pointer notifications.
    m_widgets.process(*this);
    const WallClock::time_point widgets_done = WallClock::now();
    // 4. Start steps of components that have not started, in creation order.
    run_start_steps();
    const WallClock::time_point starts_done = WallClock::now();
    // 5. Frame steps of every enabled component on an active object, in creation order.
    run_frame_steps();
    const WallClock::time_point frames_done = WallClock::now();
    // 6. Physics: bodies move, then trigger contacts are found and delivered.
    run_physics();
    const WallClock::time_point physics_done = WallClock::now();
    // 7. End of frame: scheduled destructions (timed ones that are due too), then a requested
    //    scene load.
    expire_timed();
    flush_destroyed();
    ++m_frames_since_load;
    if (!m_pending_load.empty()) perform_load();
    const WallClock::time_point ended = WallClock::now();

    m_timing.widgets_us = microseconds(began, widgets_done);
    m_timing.start_steps_us = microseconds(widgets_done, starts_done);
    m_timing.frame_steps_us = microseconds(starts_done, frames_done);
    m_timing.physics_us = microseconds(frames_done, physics_done);
    m_timing.end_of_frame_us = microseconds(physics_done, ended);
    m_timing.total_us = microseconds(began, ended);
}

void Scene::run_start_steps() {
    // Components created by start steps start in the next frame.
    const std::size_t count = m_unstarted.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_unstarted[i];
        if (c == nullptr || !may_step(*c)) continue;
        start(*c);
    }
    compact_unstarted();
}

void Scene::start(Component& c) {
    c.m_started = true;
    m_unstarted[c.m_unstarted_index] = nullptr;
    m_unstarted_holes = true;
    c.on_start();
}

void Scene::run_frame_steps() {
    // Components without a frame step of their own are not in this list: their step would do
    // nothing.
    const std::size_t count = m_steppers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_steppers[i];
        if (c == nullptr || !c->m_started || !may_step(*c)) continue;
        if (c->m_timing_slot < 0) {
            c->on_frame();
            continue;
        }
        const WallClock::time_point before = WallClock::now();
        c->on_frame();
        m_timing.by_type[static_cast<std::size_t>(c->m_timing_slot)].second += microseconds(before, WallClock::now());
    }
}

void Scene::time_frame_steps_of(const std::string& type_name) {
    for (const auto& timed : m_timing.by_type)
        if (timed.first == type_name) return;
    m_timing.by_type.emplace_back(type_name, 0.0f);
    m_timing_slot_of_type.clear();
    for (Component* c : m_components)
        if (c != nullptr) c->m_timing_slot = timing_slot_of(*c);
}

std::int32_t Scene::timing_slot_of(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto cached = m_timing_slot_of_type.find(type);
    if (cached != m_timing_slot_of_type.end()) return cached->second;
    // Once per type: a name costs a demangling.
    const std::string name = component.type_name();
    std::int32_t slot = -1;
    for (std::size_t i = 0; i < m_timing.by_type.size(); ++i)
        if (m_timing.by_type[i].first == name) slot = static_cast<std::int32_t>(i);
    m_timing_slot_of_type.emplace(type, slot);
    return slot;
}

void Scene::run_physics() {
    float dt = m_services.clock.delta_time();
    // At time scale 0 the physics stands still: nothing moves, so no contact can begin or end.
    if (dt <= 0.0f) return;
    m_physics.integrate(dt);
    m_physics.detect_contacts();
    // What was destroyed before this step (the shots a restart clears) is out of play: a contact
    // of it would decide what no longer exists. What a contact of this step destroys still meets
    // the rest of the step, as the step is one instant.
    auto out_of_play = [](const SceneObject& o) { return o.m_doomed && !o.m_doomed_in_contacts; };
    m_delivering_contacts = true;
    for (const Contact& contact : m_physics.take_contacts()) {
        SceneObject* self = find(contact.self);
        SceneObject* other = find(contact.other);
        if (self == nullptr || other == nullptr || out_of_play(*self) || out_of_play(*other)) continue;
        // Index loop: a handler may add components to its own object.
        for (std::size_t i = 0; i < self->m_components.size(); ++i) {
            Component* c = self->m_components[i].get();
            if (c->m_removed) continue;
            // Made this frame (a shot fired from inside a planet): it meets its first contact
            // with what its start step finds, as every later one does.
            if (!c->m_started && may_step(*c)) start(*c);
            contact.begins ? c->on_trigger_begin(*other) : c->on_trigger_end(*other);
        }
    }
    m_delivering_contacts = false;
}

void Scene::quit() {
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c != nullptr && !c->m_removed) c->on_quit();
}

void Scene::forget_changes() {
    m_changes.m_everything = false;
    m_changes.m_recorded.clear();
    for (Slot& slot : m_slots)
        if (slot.object != nullptr) slot.object->m_unseen_changes = 0;
}

// --- end of frame ------------------------------------------------------------------------------

void Scene::free_subtree(SceneObject& object) {
    // Children first, so that no freed child is left in a parent's list.
    while (!object.m_children.empty()) free_subtree(*object.m_children.back());
    if (object.m_parent != nullptr) std::erase(object.m_parent->m_children, &object);
    m_by_name.erase(object.m_name, object);
    m_by_tag.erase(object.m_tag, object);
    for (auto& c : object.m_components) unregister_component(*c);
    m_changes.record(object.m_id);
    Slot& slot = m_slots[object.m_id.index - 1];
    ++slot.generation;
    m_free_slots.push_back(object.m_id.index);
    --m_live_count;
    release(slot);
}

void Scene::release(Slot& slot) {
    SceneObject* object = std::exchange(slot.object, nullptr);
    object->~SceneObject();
    m_storage.give(object);
}

void Scene::flush_destroyed() {
    bool freed_any = false;
    for (ObjectId id : m_pending_removals) {
        SceneObject* object = find(id);
        if (object == nullptr || object->m_doomed) continue;
        auto& list = object->m_components;
        for (auto& c : list)
            if (c->m_removed) unregister_component(*c);
        std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->m_removed; });
        ++object->m_component_epoch;
        freed_any = true;
    }
    m_pending_removals.clear();
    // Destructions scheduled while freeing (a destructor that destroys) wait for the next flush.
    for (ObjectId id : std::exchange(m_doomed, {})) {
        SceneObject* object = find(id);
        if (object == nullptr) continue;
        // Doomed children go with their doomed parent.
        if (object->m_parent != nullptr && object->m_parent->m_doomed) continue;
        free_subtree(*object);
        freed_any = true;
    }
    if (freed_any) compact_components();
}

namespace {

// Closes the holes of a component list, keeping its order, and tells each component its new place.
void close_holes(std::vector<Component*>& list, std::uint32_t Component::*position) {
    std::uint32_t kept = 0;
    for (Component* c : list) {
        if (c == nullptr) continue;
        c->*position = kept;
        list[kept++] = c;
    }
    list.resize(kept);
}

}  // namespace

void Scene::compact_components() {
    // Holes cost the walks little, and a compaction once they outnumber the components keeps
    // the cost of a free constant on average however many components there are.
    if (m_component_holes * 2 > m_components.size()) {
        close_holes(m_components, &Component::m_registry_index);
        m_component_holes = 0;
    }
    if (m_stepper_holes * 2 > m_steppers.size()) {
        close_holes(m_steppers, &Component::m_stepper_index);
        m_stepper_holes = 0;
    }
}

void Scene::compact_unstarted() {
    // Few wait at any time: the components made last frame and those on inactive objects.
    if (!m_unstarted_holes) return;
    close_holes(m_unstarted, &Component::m_unstarted_index);
    m_unstarted_holes = false;
}

}  // namespace engine
