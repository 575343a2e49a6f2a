/*
 * Hands a panel name from one scene to the next through a named object. A second request() before
 * take() overwrites the first, and take() destroys the holder, so each request is served once.
 */
#include "game/ui/menu_route.hpp"

#include "engine/scene/scene.hpp"

namespace game {

namespace {

constexpr const char* route_object = "Menu_Route";

}  // namespace

void MenuRoute::dump_fields(engine::Json& out) const { out["panel"] = panel; }

void MenuRoute::request(engine::Scene& scene, std::string panel) {
    engine::SceneObject* holder = scene.find_by_name(route_object);
    // A holder already marked for destruction would take the new request with it.
    if (holder == nullptr || holder->doomed()) {
        holder = &scene.create(route_object);
        holder->add<MenuRoute>();
        scene.keep_across_loads(*holder);
    }
    holder->get<MenuRoute>().panel = std::move(panel);
}

std::string MenuRoute::take(engine::Scene& scene) {
    engine::SceneObject* holder = scene.find_by_name(route_object);
    if (holder == nullptr || holder->doomed()) return {};
    // Copied out first, since the component goes with its holder.
    std::string panel = holder->get<MenuRoute>().panel;
    scene.destroy(*holder);
    return panel;
}

}  // namespace game
