// The catalogue's entries. Each template is built by a small function of its own, so that its
// look can be replaced by the art without touching the structure the game relies on (names of
// children, components, tags).
#include "content/catalogue.hpp"

#include <array>
#include <string>

#include "content/art/palette.hpp"
#include "content/primitive_meshes.hpp"
#include "content/templates/battle_templates.hpp"
#include "engine/core/color.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace content {

namespace {

using engine::ObjectTemplate;
using engine::TemplateNode;
using engine::vec3;

engine::Color colour_of(const char* html) { return engine::parse_html_color(html).value_or(engine::Color{}); }

engine::MaterialPtr material(std::string name, engine::ShaderKind shader, engine::Color colour,
                             vec3 emission = vec3(0.0f)) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->shader = shader;
    m->color = colour;
    m->emission = emission;
    return m;
}

// Shared geometry: every clone of a template draws the same mesh.
struct Meshes {
    engine::MeshPtr planet = make_sphere("Planet", 20.0f, 16, 24);
};

// The planet: 20 field units in radius at scale 1, its trigger volume on the root and the
// renderer whose material each planet replaces on its first child.
ObjectTemplate planet(const engine::MaterialPtr& surface, const Meshes& meshes) {
    TemplateNode root("Planet");
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(20.0f));
    root.add<game::GO_Obstacle_Planet>();
    root.add_child("Model").add<engine::MeshRenderer>(meshes.planet, surface);
    return ObjectTemplate(std::move(root));
}

std::vector<engine::MaterialPtr> planet_materials() {
    const std::array<std::pair<const char*, const char*>, 6> surfaces{{{"Rock", "#9C7B62"},
                                                                       {"Ice", "#BFE6FF"},
                                                                       {"Lava", "#D2452B"},
                                                                       {"Gas", "#D9B56C"},
                                                                       {"Jungle", "#4E9A5B"},
                                                                       {"Ocean", "#2F6FB3"}}};
    std::vector<engine::MaterialPtr> out;
    for (const auto& [name, colour] : surfaces)
        out.push_back(material(std::string("Planet_") + name, engine::ShaderKind::lit, colour_of(colour)));
    return out;
}

// Laid over a locked mission button, covering it whole.
ObjectTemplate locker() {
    TemplateNode root("Locker");
    root.add<engine::RectLayout>().fill_parent();
    auto& shade = root.add<engine::Image>();
    shade.color = {0.05f, 0.05f, 0.1f, 0.65f};
    shade.corner_radius = 8.0f;
    return ObjectTemplate(std::move(root));
}

std::vector<engine::TexturePtr> backgrounds() {
    const unsigned char palette[7][2][3] = {
        {{4, 6, 20}, {18, 24, 60}},  {{10, 2, 18}, {48, 16, 64}}, {{2, 12, 16}, {12, 48, 60}},
        {{16, 6, 4}, {60, 24, 16}},  {{2, 4, 8}, {20, 28, 40}},   {{8, 14, 4}, {30, 50, 20}},
        {{0, 0, 6}, {10, 10, 34}},  // entry 6: every mission
    };
    std::vector<engine::TexturePtr> out;
    for (unsigned i = 0; i < 7; ++i)
        out.push_back(make_sky_texture("Background_" + std::to_string(i), 128, i + 1, palette[i][0], palette[i][1]));
    return out;
}

engine::TexturePtr life_icon() {
    auto icon = engine::Texture::make("Live", 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = (static_cast<float>(x) - 15.5f) / 15.5f, dy = (static_cast<float>(y) - 15.5f) / 15.5f;
            if (dx * dx + dy * dy <= 1.0f) icon->set(x, y, 255, 90, 90);
        }
    return icon;
}

engine::SoundClip clip(const engine::Resources& resources, const char* file) {
    std::optional<std::string_view> bytes = resources.find(file);
    return bytes ? engine::SoundClip(file, *bytes) : engine::SoundClip();
}

void add_ship_classes(game::GameObjectsAllocator& catalogue) {
    struct ClassInfo {
        const char* name;
        const char* description;
        vec3 showcase;
    };
    const ClassInfo classes[] = {
        {"Comet", "Light and quick.\\nA steady hand for long shots.", vec3(0.0f, 0.0f, 0.0f)},
        {"Nebula", "Balanced hull.\\nAt home on every battlefield.", vec3(0.0f, 0.2f, 0.0f)},
        {"Titan", "Heavy armour.\\nSlow to turn, hard to miss.", vec3(0.0f, 0.4f, 0.0f)},
    };
    for (int c = 0; c < 3; ++c) {
        game::SpaceshipClass entry;
        entry.Name = classes[c].name;
        entry.Description = classes[c].description;
        entry.Showcase_Position = classes[c].showcase;
        for (int k = 0; k < ship_colour_count; ++k)
            entry.Spaceships.push_back({std::string(art::ship_color_text(k)), player_ship_template(k, c)});
        catalogue.Spaceship_Classes.push_back(std::move(entry));
    }
}

}  // namespace

void fill_catalogue(game::GameObjectsAllocator& catalogue, const engine::Resources& resources) {
    const Meshes meshes;
    add_ship_classes(catalogue);

    game::BulletClass plasma;
    plasma.Name = "Plasma";
    for (int k = 0; k < ship_colour_count; ++k) {
        // The colour texts are the art's, so that a panel tinted with one matches the ship.
        plasma.Bullets.push_back({std::string(art::ship_color_text(k)), shot_template(k)});
        catalogue.Traces.push_back(trace_template(k));
    }
    const ObjectTemplate computer_ammunition = plasma.Bullets[4].Game_Model;
    catalogue.Bullet_Classes.push_back(std::move(plasma));

    std::vector<engine::MaterialPtr> surfaces = planet_materials();
    catalogue.Obstacle_Types.push_back({"Planet", planet(surfaces.front(), meshes), std::move(surfaces)});

    catalogue.Power_Up_Types.push_back({"Health", power_up_template("health")});
    catalogue.Power_Up_Types.push_back({"Double shot", power_up_template("Bullet")});
    catalogue.Power_Up_Types.push_back({"No trace", power_up_template("NoTrace")});

    catalogue.Enemy_Spaceships.push_back(computer_ship_template(computer_ammunition));
    catalogue.Backgrounds = backgrounds();
    catalogue.Locker_Object = locker();
    catalogue.Explosion = explosion_template();
    catalogue.Live = life_icon();

    catalogue.Sound_Shoot = clip(resources, "Sounds/laser_06.wav");
    catalogue.Sound_Button = clip(resources, "Sounds/coin_02.wav");
    catalogue.Sound_Explosion_Ship = clip(resources, "Sounds/explosion_11.wav");
    catalogue.Sound_Explosion_Planet = clip(resources, "Sounds/explosion_05.wav");
    catalogue.Music_Menu = clip(resources, "Music/menu.wav");
    catalogue.Music_Battle = clip(resources, "Music/battle.wav");
}

}  // namespace content
