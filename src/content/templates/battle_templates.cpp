#include "content/templates/battle_templates.hpp"

#include "content/art/art_library.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/app/object_names.hpp"
#include "game/combat/aim_readout.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"

namespace content {

namespace {

using engine::vec3;

const art::ArtLibrary& library() { return art::art(); }

/// Height of a line of the aim readout, field units.
constexpr float aim_readout_height = 2.4f;

/// The art of a colour number, wrapped onto the colours the art has.
const art::ColorArt& colour_art(int color_number, art::Colours set) {
    const auto& colours = library().colors_in(set);
    const auto count = static_cast<int>(colours.size());
    return colours[static_cast<std::size_t>(((color_number % count) + count) % count)];
}

}  // namespace

engine::ObjectTemplate player_ship_template(int color_number, int ship_class, art::Colours colours) {
    engine::TemplateNode root("Spaceship");
    auto& ship = root.add<game::GO_Spaceship_Playable>();
    ship.Color_Number = color_number;
    ship.Firing_Rate = battle_tuning::firing_rate;
    ship.maxFireStrength = battle_tuning::max_fire_strength;
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::ship_radius));

    // The model's nose is its local −y and its top its local −z.
    const auto& classes = library().ship_classes;
    const art::ShipClassArt& look = classes[static_cast<std::size_t>(ship_class) % classes.size()];
    const std::vector<art::Model>& variants = look.variants_in(colours);
    art::add_model(root.add_child("Model"), variants[static_cast<std::size_t>(color_number) % variants.size()]);

    const art::ColorArt& colour = colour_art(color_number, colours);
    art::add_model(root.add_child("Aura"), colour.aura);
    // The strength gauge: its y scale is the strength, and it moves out along the nose.
    engine::TemplateNode& arc = root.add_child("Firing Arc");
    arc.local_position = vec3(0.0f, -4.9f, 0.0f);
    arc.local_scale = vec3(1.0f, 0.0f, 1.0f);
    art::add_model(arc, colour.gauge);
    // A bar where the gauge ends at full strength, on the aura, so that it shows on the ship's
    // turn. The gauge's centre stops 10.7 units out; the gauge is the strength long.
    engine::TemplateNode& full = root.find_child("Aura")->add_child("Full_Strength");
    full.local_position = vec3(0.0f, -(10.7f + 0.5f * battle_tuning::max_fire_strength), 0.0f);
    full.local_scale = vec3(1.4f, 0.22f, 1.0f);
    art::add_model(full, colour.gauge);
    engine::TemplateNode& readout = root.add_child("Aim_Readout");
    readout.add<engine::TextMesh>().character_size = aim_readout_height;
    readout.add<game::AimReadout>();

    root.add_child("Shot_Spawn").local_position = library().player_muzzle;
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate computer_ship_template(const engine::ObjectTemplate& ammunition, art::Colours colours) {
    engine::TemplateNode root("Spaceship_AI");
    // Tagged from the start, so that the ship is found and hit in its very first frame too.
    root.tag = game::tags::computer_ship;
    auto& ai = root.add<game::GO_Spaceship_AI>();
    ai.Ammunition_Type = ammunition;
    ai.Color_Number = library().computer_color_number;
    ai.Safe_Colours = colours == art::Colours::safe;
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::ship_radius));
    art::add_model(root.add_child("Model"), library().enemy_ship_in(colours));
    root.add_child("Shot_Spawn").local_position = library().enemy_muzzle;
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate shot_template(const art::ColorArt& colour) {
    engine::TemplateNode root("Bullet_Plasma");
    root.add<engine::RigidBody>();
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(battle_tuning::shot_radius));
    art::add_model(root, colour.shot);
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate trace_template(const art::ColorArt& colour, float lifetime, art::TraceShape shape) {
    engine::TemplateNode root("Trace");
    // Tagged from the start: every dot is, as soon as a shot drops it.
    root.tag = game::tags::trace_dot;
    root.add<game::GO_Trace>().Lifetime = lifetime;
    art::add_single_part_model(root, colour.trace(shape));
    return engine::ObjectTemplate(std::move(root));
}

engine::ObjectTemplate trace_template(int color_number, float lifetime, art::TraceShape shape) {
    return trace_template(colour_art(color_number, art::Colours::ordinary), lifetime, shape);
}

engine::ObjectTemplate explosion_template() {
    const art::ExplosionArt& look = library().explosion;
    engine::TemplateNode root("Explosion");
    root.add<game::DestroyInTime>().Lifetime = look.lifetime;
    // The first burst goes off on the root itself, the others on children of their own.
    for (std::size_t i = 0; i < look.bursts.size(); ++i) {
        const art::ExplosionArt::Burst& burst = look.bursts[i];
        engine::TemplateNode& node = i == 0 ? root : root.add_child(burst.name);
        node.add<engine::ParticleBurst>(burst.settings);
    }
    return engine::ObjectTemplate(std::move(root));
}

std::vector<engine::ObjectTemplate> shown_later_in_battle() {
    engine::TemplateNode readout("Aim_Readout");
    auto& text = readout.add<engine::TextMesh>();
    text.text = "100%  360\u00B0";
    text.character_size = aim_readout_height;
    return {explosion_template(), engine::ObjectTemplate(std::move(readout))};
}

engine::ObjectTemplate power_up_template(const std::string& name) {
    engine::TemplateNode root(name);
    root.tag = game::tags::power_up;
    root.add<engine::RigidBody>();
    float radius = battle_tuning::power_up_radius;
    for (const art::PowerUpArt& look : library().power_ups)
        if (look.name == name) {
            radius = look.radius;
            art::add_model(root, look.model);
        }
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(radius));
    return engine::ObjectTemplate(std::move(root));
}

}  // namespace content
