// The catalogue's entries. Each template is built by a small function of its own, so that its
// look can be replaced by the art without touching the structure the game relies on (names of
// children, components, tags).
#include "content/catalogue.hpp"

#include <array>
#include <string>

#include "content/art/art_library.hpp"
#include "content/art/palette.hpp"
#include "content/templates/battle_templates.hpp"
#include "content/templates/planet_template.hpp"
#include "engine/core/color.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/widgets/widgets.hpp"

namespace content {

namespace {

using engine::ObjectTemplate;
using engine::TemplateNode;
using engine::vec3;

// The planet: the art's sphere wearing the first of its painted surfaces, which each planet
// replaces with its own.
ObjectTemplate planet() {
    const art::ModelPart& look = art::art().planet.parts.front();
    return make_planet_template(look.mesh, look.material);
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

engine::SoundClip clip(const engine::Resources& resources, const char* file) {
    std::optional<std::string_view> bytes = resources.find(file);
    return bytes ? engine::SoundClip::borrowed(file, *bytes) : engine::SoundClip();
}

void add_ship_classes(game::GameObjectsAllocator& catalogue) {
    // The names and descriptions are the art's, so that they describe the models shown; the
    // positions place each model in the menu's showcase.
    const vec3 showcase[] = {vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.2f, 0.0f), vec3(0.0f, 0.4f, 0.0f)};
    for (int c = 0; c < 3; ++c) {
        const art::ShipClassArt& look = art::art().ship_classes[static_cast<std::size_t>(c)];
        game::SpaceshipClass entry;
        entry.Name = look.name;
        entry.Description = look.description;
        entry.Showcase_Position = showcase[c];
        for (int k = 0; k < ship_colour_count; ++k)
            entry.Spaceships.push_back(
                {std::string(art::ship_color_text(k)), player_ship_template(k, c, art::Colours::ordinary)});
        catalogue.Spaceship_Classes.push_back(std::move(entry));
    }
}

// The same battle pieces in the colour-blind safe colours, the computer's with a colour of its own.
void add_safe_colours(game::SafeColours& safe) {
    const art::ArtLibrary& look = art::art();
    for (int c = 0; c < 3; ++c) {
        std::vector<game::Spaceship> ships;
        for (int k = 0; k < ship_colour_count; ++k)
            ships.push_back({look.safe_colors[std::size_t(k)].text, player_ship_template(k, c, art::Colours::safe)});
        safe.Spaceships.push_back(std::move(ships));
    }
    for (const art::ColorArt& colour : look.safe_colors) {
        safe.Bullets.push_back(shot_template(colour));
        safe.Traces.push_back(trace_template(colour, battle_tuning::trace_lifetime, art::TraceShape::dot));
        safe.Ring_Traces.push_back(trace_template(colour, battle_tuning::trace_lifetime, art::TraceShape::ring));
    }
    safe.Enemy_Spaceship = computer_ship_template(shot_template(look.safe_computer), art::Colours::safe);
    safe.Computer_Trace = trace_template(look.safe_computer, battle_tuning::trace_lifetime, art::TraceShape::diamond);
}

}  // namespace

void fill_catalogue(game::GameObjectsAllocator& catalogue, const engine::Resources& resources) {
    add_ship_classes(catalogue);

    game::BulletClass plasma;
    plasma.Name = "Plasma";
    for (int k = 0; k < ship_colour_count; ++k) {
        // The colour texts are the art's, so that a panel tinted with one matches the ship.
        plasma.Bullets.push_back({std::string(art::ship_color_text(k)), shot_template(art::art().colors[std::size_t(k)])});
        catalogue.Traces.push_back(trace_template(k, battle_tuning::trace_lifetime, art::TraceShape::dot));
        catalogue.Ring_Traces.push_back(trace_template(k, battle_tuning::trace_lifetime, art::TraceShape::ring));
    }
    const ObjectTemplate computer_ammunition = plasma.Bullets[4].Game_Model;
    catalogue.Computer_Trace =
        trace_template(art::art().computer_color_number, battle_tuning::trace_lifetime, art::TraceShape::diamond);
    catalogue.Bullet_Classes.push_back(std::move(plasma));

    catalogue.Obstacle_Types.push_back({"Planet", planet(), art::art().planet_materials});

    catalogue.Power_Up_Types.push_back({"Health", power_up_template("health")});
    catalogue.Power_Up_Types.push_back({"Double shot", power_up_template("Bullet")});
    catalogue.Power_Up_Types.push_back({"No trace", power_up_template("NoTrace")});

    catalogue.Enemy_Spaceships.push_back(computer_ship_template(computer_ammunition, art::Colours::ordinary));
    add_safe_colours(catalogue.Safe_Colours);
    catalogue.Backgrounds = art::art().backgrounds;
    catalogue.Locker_Object = locker();
    catalogue.Explosion = explosion_template();
    catalogue.Live = art::art().life_icon;

    catalogue.Sound_Shoot = clip(resources, "Sounds/laser_06.wav");
    catalogue.Sound_Button = clip(resources, "Sounds/coin_02.wav");
    catalogue.Sound_Explosion_Ship = clip(resources, "Sounds/explosion_11.wav");
    catalogue.Sound_Explosion_Planet = clip(resources, "Sounds/explosion_05.wav");
    catalogue.Music_Menu = clip(resources, "Music/menu.ogg");
    catalogue.Music_Battle = clip(resources, "Music/battle.ogg");
}

}  // namespace content
