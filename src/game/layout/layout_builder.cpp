/*
 * Turns planet records into scene objects and scene objects back into records. place_scenario
 * walks the records, picks a material index for each and hands both to place_planet, which does
 * the cloning, sizing, naming and colouring. snapshot and clean work from the planet tag instead
 * of from the pointers placement returned, so they also reach planets that came from elsewhere.
 * GO_Obstacle_Planet sets that tag in its start step.
 */
#include "game/layout/layout_builder.hpp"

#include <string>

#include "engine/render/mesh_renderer.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace game::layout_builder {

engine::SceneObject* place_planet(engine::Scene& scene, engine::Random& random, engine::Log& log,
                                  const PlanetConfig& planet, const engine::ObjectTemplate& model,
                                  const std::vector<engine::MaterialPtr>& materials,
                                  std::int32_t material_index) {
    // Must stay ahead of the random draws: a refused record then uses none of them, and the
    // records after it get the same orientations and numbers as if it were absent.
    if (!is_placeable(planet)) {
        log.warning("Planet \"" + planet.name + "\" not placed: its position or size is not a usable number (x " +
                    std::to_string(planet.x) + ", z " + std::to_string(planet.z) + ", scale " +
                    std::to_string(planet.scale) + ")");
        return nullptr;
    }
    // Orientation first, then the name's number: the order of draws keeps seeded runs alike.
    engine::quat orientation = random.rotation();
    engine::SceneObject& object = scene.instantiate(model, engine::vec3(planet.x, 0.0f, planet.z), orientation);
    // Has to be set before the planet's start step, where Gravity is worked out from this x scale:
    // 0.2 gives 0.1 * 0.1 * 3.14159, about 0.0314.
    object.set_local_scale(engine::vec3(planet.scale));
    // Planets are grabbed by name, so the number keeps planets from equally named records apart,
    // save for a rare equal draw.
    object.set_name(planet.name + std::to_string(random.range(1, 1000000)));

    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    const bool material_exists = material_index >= 0 && static_cast<std::size_t>(material_index) < materials.size();
    engine::MeshRenderer* renderer =
        object.children().empty() ? nullptr : object.children().front()->find<engine::MeshRenderer>();
    if (renderer == nullptr)
        log.error("The planet template has no renderer on its first child; its material stays as it is");
    else if (!material_exists)
        log.error("No planet material " + std::to_string(material_index) + " in a list of " +
                  std::to_string(materials.size()) + "; the template's material stays");
    else
        renderer->material = materials[static_cast<std::size_t>(material_index)];
    return &object;
}

std::vector<engine::SceneObject*> place_scenario(engine::Scene& scene, engine::Random& random, engine::Log& log,
                                                 const GameConfig& scenario, const engine::ObjectTemplate& model,
                                                 const std::vector<engine::MaterialPtr>& materials,
                                                 std::int32_t first_material) {
    const auto m = static_cast<std::int32_t>(materials.size());
    // A random start costs one draw, taken before those of the planets.
    std::int32_t k = first_material == -1 ? random.range(0, m) : first_material;
    // Any other start is taken round the list; without materials there is nothing to count.
    if (m > 0) k = ((k % m) + m) % m;
    std::vector<engine::SceneObject*> placed;
    for (const PlanetConfig& planet : scenario.planets) {
        // A refused record still takes its material turn, so the others keep their colours.
        if (engine::SceneObject* object = place_planet(scene, random, log, planet, model, materials, k))
            placed.push_back(object);
        // With 3 materials and a start of 2, the planets get 2, 0, 1, 2 and so on.
        if (m > 0) k = (k + 1) % m;
    }
    return placed;
}

std::vector<PlanetConfig> snapshot(const engine::Scene& scene) {
    std::vector<PlanetConfig> planets;
    for (const engine::SceneObject* object : scene.find_all_by_tag(GO_Obstacle_Planet::tag)) {
        PlanetConfig planet;
        planet.name = object->name();
        engine::vec3 position = object->position();
        planet.x = position.x;
        planet.z = position.z;
        planet.scale = object->local_scale().x;
        planets.push_back(std::move(planet));
    }
    return planets;
}

void clean(engine::Scene& scene) {
    for (engine::SceneObject* object : scene.find_all_by_tag(GO_Obstacle_Planet::tag)) scene.destroy(*object);
}

}  // namespace game::layout_builder
