// The catalogue's entries. Each template is built by a small function of its own, so that its
// look can be replaced by the art without touching the structure the game relies on (names of
// children, components, tags).
#include "content/catalogue.hpp"

#include <array>
#include <string>

#include "content/primitive_meshes.hpp"
#include "engine/core/color.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"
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
    engine::MeshPtr hull = make_sphere("Ship_Hull", 1.0f, 8, 12);
    engine::MeshPtr shot = make_sphere("Shot", 0.4f, 6, 8);
    engine::MeshPtr dot = make_sphere("Trace_Dot", 0.15f, 4, 6);
    engine::MeshPtr planet = make_sphere("Planet", 20.0f, 16, 24);
    engine::MeshPtr orb = make_sphere("Power_Up", 1.2f, 8, 12);
    engine::MeshPtr aura = make_quad("Aura", 7.0f, 7.0f);
    engine::MeshPtr arc = make_quad("Firing_Arc", 1.0f, 3.0f);
};

// Children every ship has: the model, its muzzle and the strength gauge. The model is laid
// so that Euler angles (90, -90, h) make the ship face heading h; the muzzle is local (0, -6, 0).
void add_ship_parts(TemplateNode& root, const Meshes& meshes, const engine::MaterialPtr& hull) {
    TemplateNode& model = root.add_child("Model");
    model.local_scale = vec3(1.2f, 2.4f, 0.6f);
    model.add<engine::MeshRenderer>(meshes.hull, hull);
    TemplateNode& arc = root.add_child("Firing Arc");
    arc.add<engine::MeshRenderer>(meshes.arc, material("Firing_Arc", engine::ShaderKind::additive, {1, 1, 1, 0.6f}));
    root.add_child("Shot_Spawn").local_position = vec3(0.0f, -6.0f, 0.0f);
}

ObjectTemplate player_ship(int class_index, int colour, const Meshes& meshes) {
    TemplateNode root("Spaceship_" + std::to_string(class_index) + "_" + std::to_string(colour));
    auto& ship = root.add<game::GO_Spaceship_Playable>();
    ship.Color_Number = colour;
    ship.Firing_Rate = 0.5f;
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(2.0f));
    const engine::Color tint = colour_of(ship_colours[colour]);
    add_ship_parts(root, meshes, material("Hull_" + std::to_string(colour), engine::ShaderKind::lit, tint));
    TemplateNode& aura = root.add_child("Aura");
    aura.add<engine::MeshRenderer>(meshes.aura,
                                   material("Aura", engine::ShaderKind::additive, {tint.r, tint.g, tint.b, 0.35f}));
    return ObjectTemplate(std::move(root));
}

ObjectTemplate enemy_ship(const ObjectTemplate& ammunition, const Meshes& meshes) {
    TemplateNode root("Spaceship_AI");
    auto& ai = root.add<game::GO_Spaceship_AI>();
    ai.Color_Number = 4;
    ai.Ammunition_Type = ammunition;
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(2.0f));
    add_ship_parts(root, meshes, material("Hull_AI", engine::ShaderKind::lit, colour_of("#8A8F98")));
    return ObjectTemplate(std::move(root));
}

// A shot: the plasma component is attached when it is fired, with its speed and owner.
ObjectTemplate shot(int colour, const Meshes& meshes) {
    TemplateNode root("Bullet_" + std::to_string(colour));
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(0.4f));
    const engine::Color tint = colour_of(ship_colours[colour]);
    root.add<engine::MeshRenderer>(meshes.shot, material("Plasma_" + std::to_string(colour), engine::ShaderKind::additive,
                                                         tint, vec3(tint.r, tint.g, tint.b)));
    return ObjectTemplate(std::move(root));
}

ObjectTemplate trace(int colour, const Meshes& meshes) {
    TemplateNode root("Trace_" + std::to_string(colour));
    root.add<game::GO_Trace>().Lifetime = 4.0f;
    const engine::Color tint = colour_of(ship_colours[colour]);
    root.add<engine::MeshRenderer>(meshes.dot, material("Trace_" + std::to_string(colour), engine::ShaderKind::unlit,
                                                        {tint.r, tint.g, tint.b, 0.8f}));
    return ObjectTemplate(std::move(root));
}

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

// The object a shot touches is the root: tagged "Power_Up" and named after its effect.
ObjectTemplate power_up(const char* effect, const char* colour, const Meshes& meshes) {
    TemplateNode root(effect);
    root.tag = "Power_Up";
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(1.5f));
    const engine::Color tint = colour_of(colour);
    root.add<engine::MeshRenderer>(meshes.orb, material(std::string("Power_Up_") + effect, engine::ShaderKind::lit,
                                                        tint, vec3(tint.r, tint.g, tint.b) * 0.4f));
    return ObjectTemplate(std::move(root));
}

ObjectTemplate explosion() {
    TemplateNode root("Explosion");
    root.add<engine::ParticleBurst>();
    root.add<game::DestroyInTime>().Lifetime = 1.0f;
    return ObjectTemplate(std::move(root));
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

void add_ship_classes(game::GameObjectsAllocator& catalogue, const Meshes& meshes) {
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
        for (int k = 0; k < ship_colour_count; ++k) entry.Spaceships.push_back({ship_colours[k], player_ship(c, k, meshes)});
        catalogue.Spaceship_Classes.push_back(std::move(entry));
    }
}

}  // namespace

void fill_catalogue(game::GameObjectsAllocator& catalogue, const engine::Resources& resources) {
    const Meshes meshes;
    add_ship_classes(catalogue, meshes);

    game::BulletClass plasma;
    plasma.Name = "Plasma";
    for (int k = 0; k < ship_colour_count; ++k) {
        plasma.Bullets.push_back({ship_colours[k], shot(k, meshes)});
        catalogue.Traces.push_back(trace(k, meshes));
    }
    const ObjectTemplate computer_ammunition = plasma.Bullets[4].Game_Model;
    catalogue.Bullet_Classes.push_back(std::move(plasma));

    std::vector<engine::MaterialPtr> surfaces = planet_materials();
    catalogue.Obstacle_Types.push_back({"Planet", planet(surfaces.front(), meshes), std::move(surfaces)});

    catalogue.Power_Up_Types.push_back({"Health", power_up("health", "#4CFF7A", meshes)});
    catalogue.Power_Up_Types.push_back({"Double shot", power_up("Bullet", "#FFC640", meshes)});
    catalogue.Power_Up_Types.push_back({"No trace", power_up("NoTrace", "#7AB8FF", meshes)});

    catalogue.Enemy_Spaceships.push_back(enemy_ship(computer_ammunition, meshes));
    catalogue.Backgrounds = backgrounds();
    catalogue.Locker_Object = locker();
    catalogue.Explosion = explosion();
    catalogue.Live = life_icon();

    catalogue.Sound_Shoot = clip(resources, "Sounds/laser_06.wav");
    catalogue.Sound_Button = clip(resources, "Sounds/coin_02.wav");
    catalogue.Sound_Explosion_Ship = clip(resources, "Sounds/explosion_11.wav");
    catalogue.Sound_Explosion_Planet = clip(resources, "Sounds/explosion_05.wav");
    catalogue.Music_Menu = clip(resources, "Music/menu.wav");
    catalogue.Music_Battle = clip(resources, "Music/battle.wav");
}

}  // namespace content
