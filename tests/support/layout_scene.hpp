#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/planet_template.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/ref.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/game_manager.hpp"
#include "game/layout/go_obstacle_planet.hpp"
#include "support/game.hpp"

namespace test {

/// A game whose scene is a battle-controller bench for the layout and editor tests, driven
/// through real frames: an empty scene holding an application manager in a given mode with a small catalogue (the
/// plain planet template and three materials), the battle controller, the camera over the
/// field at (0, 60, 20) looking down, a pick surface under the field at y = -2 and a recycle
/// bin. The battle controller is switched off so that its own scene set-up stays out of the
/// way; the tests call its operations directly.
class LayoutScene : public Game {
public:
    static constexpr float surface_height = -2.0f;

    explicit LayoutScene(std::int32_t mode = -3, std::uint64_t seed = 1) : Game(battle_setup(seed)) {
        services().scenes.add("Test", [](engine::Scene&) {});
        scene().load_now("Test");
        engine::Scene& s = scene();

        engine::SceneObject& app_object = s.create("App_Manager");
        // The application manager routes its sounds through this source and warns without one.
        app_object.add<engine::SoundSource>();
        game::GameObjectsAllocator& allocator = app_object.add<game::GameObjectsAllocator>();
        for (const char* name : {"Planet_0", "Planet_1", "Planet_2"}) {
            auto material = std::make_shared<engine::Material>();
            material->name = name;
            materials.push_back(material);
        }
        allocator.Obstacle_Types.push_back(game::ObstacleType{"Planet", content::make_planet_template(), materials});
        game::AppManager& app_manager = app_object.add<game::AppManager>();
        app_manager.Actual_Level = mode;
        app_manager.Custom_Scenario = -1;

        game::GameManager& game_manager = s.create("GameManager").add<game::GameManager>();
        game_manager.set_enabled(false);
        game_manager.App_Manager = &app_manager;
        game_manager.Game_Objects_Allocator = &allocator;

        engine::SceneObject& camera = s.create("Main Camera");
        camera.set_position(engine::vec3(0.0f, 60.0f, 20.0f));
        camera.set_euler(engine::vec3(90.0f, 0.0f, 0.0f));
        camera.add<engine::Camera>();

        // A thin slab whose top is the surface height.
        engine::SceneObject& surface = s.create("Pick_Surface");
        surface.set_position(engine::vec3(0.0f, surface_height - 0.5f, 20.0f));
        surface.add<engine::CollisionVolume>(
            engine::CollisionVolume::box(engine::vec3(150.0f, 0.5f, 120.0f), engine::layers::pick_surface));

        // Above the planets, so that a planet held over it never hides it from the release ray.
        engine::SceneObject& bin = s.create("RecycleBin");
        bin.set_position(bin_position);
        bin.add<engine::CollisionVolume>(engine::CollisionVolume::box(engine::vec3(3.0f, 1.0f, 3.0f)));
        setup_log_lines = services().log.lines().size();
    }

    /// Lines logged since the scene was set up (the set-up's own, like missing sounds, left out).
    std::vector<engine::LogLine> logged_since_setup() {
        const auto& lines = services().log.lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(setup_log_lines), lines.end()};
    }

    std::size_t setup_log_lines = 0;

    /// One frame whose input `feed` scripts (after the previous frame's input is cleared).
    void frame(const std::function<void(engine::Input&)>& feed = {}) {
        services().input.begin_frame();
        if (feed) feed(services().input);
        engine.step();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    /// Where a world point appears on the screen.
    engine::vec2 screen_of(engine::vec3 world) {
        return scene().find_by_name("Main Camera")->get<engine::Camera>().world_to_screen_point(world, services().screen);
    }
    /// The point of the pick surface seen at a screen point.
    engine::vec3 surface_under(engine::vec2 screen_point) {
        engine::Ray ray = scene().find_by_name("Main Camera")->get<engine::Camera>().screen_point_to_ray(
            screen_point, services().screen);
        float t = (surface_height - ray.origin.y) / ray.direction.y;
        return ray.origin + ray.direction * t;
    }

    /// A planet from the catalogue's template with exactly this name, centre and scale.
    engine::SceneObject& add_planet(const std::string& name, engine::vec3 position, float scale) {
        engine::SceneObject& planet =
            scene().instantiate(catalogue().Obstacle_Types.front().Obstacle_Model, position, engine::vec3(0.0f));
        planet.set_name(name);
        planet.set_local_scale(engine::vec3(scale));
        return planet;
    }

    /// A canvas with the editor's name field "InputField".
    engine::TextField& add_name_field(const std::string& text) {
        engine::SceneObject& canvas = scene().create("Canvas");
        canvas.add<engine::Canvas>();
        engine::SceneObject& input = scene().create("InputField", &canvas);
        input.add<engine::RectLayout>();
        engine::TextField& field = input.add<engine::TextField>();
        field.text = text;
        return field;
    }

    std::vector<engine::SceneObject*> planets() { return scene().find_all_by_tag(game::GO_Obstacle_Planet::tag); }

    static std::string material_of(const engine::SceneObject& planet) {
        const auto* renderer = planet.children().front()->find<engine::MeshRenderer>();
        return renderer && renderer->material ? renderer->material->name : std::string("(none)");
    }

    std::string user_file() const { return data.file("CustomGames.json"); }

    const engine::vec3 bin_position{-25.0f, 10.0f, -3.0f};

    std::vector<engine::MaterialPtr> materials;
};

}  // namespace test
