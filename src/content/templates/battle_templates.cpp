#include "content/templates/battle_templates.hpp"

#include "content/templates/plain_shapes.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"

namespace content {

namespace {

using engine::vec3;

void add_shape(engine::TemplateNode& parent, const std::string& name, engine::MeshPtr mesh,
               engine::MaterialPtr material, vec3 position, vec3 scale) {
    engine::TemplateNode& node = parent.add_child(name);
    node.local_position = position;
    node.local_scale = scale;
    node.add<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::Color dimmed(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace

engine::ObjectTemplate player_ship_template(const std::string& color, int ship_class) {
    const engine::Color hull = color_of(color);
    engine::TemplateNode root("Spaceship");
    auto& ship = root.add<game::GO_Spaceship_Playable>();
    ship.Firing_Rate = battle_tuning::firing_rate;
    ship.maxFireStrength = battle_tuning::max_fire_strength;
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::ship_radius));

    // Plain shapes until the art lands: a hull stretched along the nose (local −y), wings
    // across it, and a cockpit on top (local −z). Classes differ in their proportions.
    const float length = 3.4f + 0.4f * static_cast<float>(ship_class % 3);
    const float span = 3.6f - 0.5f * static_cast<float>(ship_class % 3);
    auto body = plain_material("Hull " + color, hull);
    add_shape(root, "Model", plain_sphere(), body, vec3(0.0f), vec3(0.9f, length * 0.5f, 0.7f));
    add_shape(root, "Wings", plain_box(), plain_material("Wings " + color, dimmed(hull, 0.7f)), vec3(0.0f, 0.6f, 0.0f),
              vec3(span, 1.2f, 0.25f));
    add_shape(root, "Cockpit", plain_sphere(), plain_material("Cockpit", {0.75f, 0.9f, 1.0f, 1.0f}),
              vec3(0.0f, -0.6f, -0.45f), vec3(0.4f, 0.7f, 0.4f));

    engine::TemplateNode& aura = root.add_child("Aura");
    aura.local_position = vec3(0.0f, 0.0f, 0.6f);
    aura.local_scale = vec3(3.4f, 3.4f, 0.05f);
    aura.add<engine::MeshRenderer>(plain_sphere(), plain_material("Aura " + color, dimmed(hull, 0.45f), true));

    // The strength gauge: its y scale is the strength, and it moves out along the nose.
    engine::TemplateNode& arc = root.add_child("Firing Arc");
    arc.local_position = vec3(0.0f, -4.9f, 0.0f);
    arc.local_scale = vec3(0.35f, 0.0f, 0.1f);
    arc.add<engine::MeshRenderer>(plain_box(), plain_material("Arc " + color, hull, true));

    engine::TemplateNode& muzzle = root.add_child("Shot_Spawn");
    muzzle.local_position = vec3(0.0f, -6.0f, 0.0f);
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate computer_ship_template(const engine::ObjectTemplate& ammunition) {
    engine::TemplateNode root("Spaceship_AI");
    // Tagged from the start, so that the ship is found and hit in its very first frame too.
    root.tag = "Spaceship_AI";
    auto& ai = root.add<game::GO_Spaceship_AI>();
    ai.Ammunition_Type = ammunition;
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::ship_radius));
    const engine::Color hull{0.55f, 0.58f, 0.62f, 1.0f};
    add_shape(root, "Model", plain_sphere(), plain_material("Hull AI", hull), vec3(0.0f),
              vec3(1.0f, 0.8f, 2.0f));
    add_shape(root, "Wings", plain_box(), plain_material("Wings AI", {0.8f, 0.2f, 0.15f, 1.0f}), vec3(0.0f, 0.0f, -0.6f),
              vec3(4.0f, 0.25f, 1.4f));
    engine::TemplateNode& muzzle = root.add_child("Shot_Spawn");
    muzzle.local_position = vec3(0.0f, 0.0f, 6.0f);
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate shot_template(const std::string& color) {
    engine::TemplateNode root("Bullet_Plasma");
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::shot_radius));
    add_shape(root, "Model", plain_sphere(), plain_material("Plasma " + color, color_of(color), true), vec3(0.0f),
              vec3(0.55f));
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate trace_template(const std::string& color) {
    engine::TemplateNode root("Trace");
    root.add<game::GO_Trace>().Lifetime = battle_tuning::trace_lifetime;
    root.local_scale = vec3(0.22f);
    root.add<engine::MeshRenderer>(plain_sphere(), plain_material("Trace " + color, dimmed(color_of(color), 0.8f), true));
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate explosion_template() {
    engine::TemplateNode root("Explosion");
    root.add<game::DestroyInTime>().Lifetime = battle_tuning::explosion_lifetime;
    auto& burst = root.add<engine::ParticleBurst>();
    burst.lifetime = 0.9f;
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate power_up_template(const std::string& name, const std::string& color) {
    engine::TemplateNode root(name);
    root.tag = "Power_Up";
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::power_up_radius));
    add_shape(root, "Model", plain_box(), plain_material("Power up " + name, color_of(color)), vec3(0.0f), vec3(1.4f));
    add_shape(root, "Glow", plain_sphere(), plain_material("Power up glow " + name, color_of(color), true), vec3(0.0f),
              vec3(1.2f));
    return engine::ObjectTemplate(std::move(root));
}

}  // namespace content
