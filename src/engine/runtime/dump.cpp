/*
 * Gathers a scene and its services into one JSON value, only reading them. dump_state takes the
 * object list once, looks up the manager components in it by type name, and then turns the same
 * list into one entry per object. Components supply their own fields, and fields_of is the single
 * route to them for managers and objects alike. Components marked as removed are left out on both
 * routes. Writing the result anywhere is up to the caller.
 */
#include "engine/runtime/dump.hpp"

#include <string>
#include <vector>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

Json vector_json(vec3 v) { return Json::array({v.x, v.y, v.z}); }

std::string path_of(const SceneObject& object) {
    std::vector<const std::string*> names;
    // Climbs from the object to its root, so the names come out leaf first and are joined in
    // reverse: "Gun" under "Ship" under "Root" gives "Root/Ship/Gun".
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) names.push_back(&o->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // The separator depends on the text so far, not on the position, so an unnamed root adds
        // no leading slash.
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

// The scale the object is drawn at: its own times every parent's. Exact unless a rotated
// parent scales unevenly, which the game never does.
vec3 world_scale(const SceneObject& object) {
    // Starts from 1, the neutral factor: a root keeps its local scale, and a child at 0.5 under a
    // parent at 2 comes out at 1.
    vec3 scale(1.0f);
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) scale *= o->local_scale();
    return scale;
}

Json fields_of(const Component& component) {
    // Starts as an object, so that a component that adds no fields is dumped as {} and not as
    // null.
    Json fields = Json::object();
    component.dump_fields(fields);
    return fields;
}

Json components_of(const SceneObject& object) {
    Json out = Json::object();
    for (const auto& component : object.components()) {
        // Skipped before a key is chosen, or a removed component would push its live replacement
        // to "#2".
        if (component->removed()) continue;
        // The first of a type keeps the bare name. A third one finds both the name and "#2" taken
        // and becomes "#3".
        std::string key = component->type_name();
        // Two components of one type on an object must not overwrite each other.
        for (int n = 2; out.contains(key); ++n) key = component->type_name() + "#" + std::to_string(n);
        out[key] = fields_of(*component);
    }
    return out;
}

Json object_json(const SceneObject& object) {
    Json out = Json::object();
    out["path"] = path_of(object);
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["active"] = object.active_self();
    out["active_in_hierarchy"] = object.active_in_hierarchy();
    out["position"] = vector_json(object.position());
    out["rotation"] = vector_json(object.euler());
    out["scale"] = vector_json(world_scale(object));
    out["components"] = components_of(object);
    return out;
}

// The first live component of a type, found by name so that the engine needs no game header.
const Component* find_by_type_name(const std::vector<SceneObject*>& objects, std::string_view type) {
    // The earliest object in the list wins when several carry the type. The pointer returned still
    // belongs to its object.
    for (const SceneObject* object : objects)
        for (const auto& component : object->components())
            if (!component->removed() && component->type_name() == type) return component.get();
    return nullptr;
}

Json timing_json(const FrameTiming& timing) {
    Json by_type = Json::object();
    for (const auto& [type, us] : timing.by_type) by_type[type] = us;
    // steps_us is worked out here: 300 for start steps and 700 for frame steps give 1000. total_us
    // is copied, not summed from the parts.
    return Json{{"widgets_us", timing.widgets_us},
                {"start_steps_us", timing.start_steps_us},
                {"frame_steps_us", timing.frame_steps_us},
                {"steps_us", timing.start_steps_us + timing.frame_steps_us},
                {"physics_us", timing.physics_us},
                {"end_of_frame_us", timing.end_of_frame_us},
                {"total_us", timing.total_us},
                {"frame_steps_by_type_us", std::move(by_type)}};
}

Json log_json(const Log& log) {
    Json lines = Json::array();
    for (const LogLine& line : log.lines())
        lines.push_back(Json{{"level", std::string(to_string(line.level))}, {"frame", line.frame}, {"text", line.text}});
    return lines;
}

}  // namespace

Json dump_state(const Scene& scene, const FrameCost& cost) {
    const Services& services = scene.services();
    std::vector<SceneObject*> objects = scene.objects();
    Json out = Json::object();
    out["frame"] = services.clock.frame();
    out["time"] = services.clock.time();
    out["time_scale"] = services.clock.time_scale();
    out["scene"] = scene.active_name();
    for (const std::string& manager : services.dump_managers) {
        const Component* found = find_by_type_name(objects, manager);
        // Managers sit at the top level beside fixed keys such as "time" and "log", so their type
        // names must differ from those.
        out[manager] = found != nullptr ? fields_of(*found) : Json(nullptr);
    }
    Json object_list = Json::array();
    for (const SceneObject* object : objects) object_list.push_back(object_json(*object));
    out["objects"] = std::move(object_list);
    out["log"] = log_json(services.log);
    out["log_dropped"] = services.log.dropped();
    out["frame_cost"] = Json{{"last_step_us", cost.last_step_us},
                             {"max_step_us", cost.max_step_us},
                             {"mean_step_us", cost.mean_step_us},
                             {"last_frame", timing_json(scene.last_frame_timing())}};
    return out;
}

}  // namespace engine
