#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/art/trace_shape.hpp"
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/object_template.hpp"

namespace content::art {

/// One drawn piece of a model: a mesh and its material, in the model's own axes.
struct ModelPart {
    std::string name;
    engine::MeshPtr mesh;
    engine::MaterialPtr material;
};

/// A model of one or more parts sharing one origin.
struct Model {
    std::vector<ModelPart> parts;
};

/// Adds one child per part to `node` (named after the part, in order, at the node's origin)
/// with a MeshRenderer of the part's mesh and material.
void add_model(engine::TemplateNode& node, const Model& model);
/// Gives `node` itself the MeshRenderer of a model's only part, with no child: for what the game
/// makes by the tens of thousands (trace dots), where every object costs memory and time.
void add_single_part_model(engine::TemplateNode& node, const Model& model);

/// Which colours the battle pieces wear: the ordinary palette, or the colour-blind safe one
/// (whose colours stay apart under every common kind of colour blindness).
enum class Colours { ordinary, safe };

/// Everything that belongs to one colour number, whatever the ship class.
struct ColorArt {
    std::string text;  // "#RRGGBB", the catalogue's Color
    engine::Color color;
    Model shot;   // "Core" (unlit) and "Halo" (additive), radius under 1, facing +y
    /// "Dot": one additive quad, per TraceShape: player 1's round dot, player 2's ring, the
    /// computer's diamond.
    std::array<Model, trace_shape_count> traces;
    const Model& trace(TraceShape shape) const { return traces[static_cast<std::size_t>(shape)]; }
    Model aura;   // "Ring": the turn aura, in a player ship's local axes
    Model gauge;  // "Gauge": the strength wedge, unit length along local y, centred
};

/// One playable ship class.
struct ShipClassArt {
    std::string name;
    /// Two lines joined by the two characters backslash and n, as the showcase expects.
    std::string description;
    /// Puts the model's middle on the showcase parent under the showcase's rotation.
    engine::vec3 showcase_position{0.0f};
    /// One model per colour number: "Hull", "Trim", "Canopy", "Flames"; nose along local −y,
    /// top along local −z.
    std::vector<Model> variants;
    /// The same in the colour-blind safe colours.
    std::vector<Model> safe_variants;

    const std::vector<Model>& variants_in(Colours colours) const {
        return colours == Colours::safe ? safe_variants : variants;
    }
};

/// A power-up's look.
struct PowerUpArt {
    std::string name;  // "health", "Bullet" or "NoTrace": the name the shot reads
    Model model;       // "Symbol", "Accents", "Bubble"
    float radius;      // of the bubble, for the trigger volume
};

/// The explosion: bursts to put on children of the explosion template, and how long the whole
/// effect lasts before it should remove itself.
struct ExplosionArt {
    struct Burst {
        std::string name;
        engine::ParticleBurst settings;
    };
    std::vector<Burst> bursts;  // "Flash", "Sparks", "Embers"
    float lifetime;             // seconds of game clock; longer than every burst
};

/// The scene light that suits the art: planets and hulls read as solids from the camera above.
struct LightingArt {
    engine::vec3 light_direction;
    engine::Color light_color;
    engine::Color ambient;
};

/// The game's look, made in code: meshes, materials and textures by purpose. Built once,
/// deterministically (the same pixels and vertices every run). The large textures (planet
/// surfaces, backgrounds) are lazy: each is painted from its own seed the first time its pixels
/// are needed (engine::Texture::ensure_painted), so the order of painting changes no pixel.
struct ArtLibrary {
    /// Per colour number, as many as every class has (six).
    std::vector<ColorArt> colors;
    /// The same colour numbers in the colour-blind safe colours.
    std::vector<ColorArt> safe_colors;
    /// The playable classes: "Falcon", "Manta", "Bastion".
    std::vector<ShipClassArt> ship_classes;

    /// The computer's ship: nose along local +z, top along +y; its muzzle goes at
    /// `enemy_muzzle`.
    Model enemy_ship;
    engine::vec3 enemy_muzzle{0.0f, 0.0f, 5.0f};
    /// The computer's shot and trace: those of colour 4.
    int computer_color_number = 4;
    /// With the safe colours on, the computer has a colour of its own, and its ship wears it.
    ColorArt safe_computer;
    Model safe_enemy_ship;

    const std::vector<ColorArt>& colors_in(Colours colours) const { return colours == Colours::safe ? safe_colors : colors; }
    const ColorArt& computer_colour(Colours colours) const;
    const Model& enemy_ship_in(Colours colours) const { return colours == Colours::safe ? safe_enemy_ship : enemy_ship; }

    /// A player ship's muzzle, in its local axes.
    engine::vec3 player_muzzle{0.0f, -6.0f, 0.0f};

    /// The planet model: "Surface", a sphere of radius 20 with the first material.
    Model planet;
    /// Planet surfaces, in catalogue order: rocky, icy, gas banded, lava, oceanic (lazy textures).
    std::vector<engine::MaterialPtr> planet_materials;

    /// Battle backgrounds for the sky's "_DownTex"; entry 6 is the missions' calm deep blue
    /// (lazy textures).
    std::vector<engine::TexturePtr> backgrounds;

    ExplosionArt explosion;
    /// "health", "Bullet", "NoTrace".
    std::vector<PowerUpArt> power_ups;

    /// UI images.
    engine::TexturePtr life_icon;     // one life, 48 × 80, drawn nose down (shown turned)
    engine::TexturePtr lock_overlay;  // veil and padlock for a locked mission button
    engine::TexturePtr color_button;  // a panel button's plate, tinted with the colour
    engine::TexturePtr window_plate;  // a panel window's plate, tinted with the colour
    engine::TexturePtr filled_star;   // a mission's star earned, tinted
    engine::TexturePtr empty_star;    // a mission's star still to earn, tinted
    /// The lock overlay as a 3D quad, for a scene that shows it in the world.
    Model lock_quad;

    /// The fog's material (vertex colours with alpha as cover) and its black.
    engine::MaterialPtr fog_material;
    engine::Color fog_color{0.0f, 0.0f, 0.0f, 1.0f};

    LightingArt lighting;

    /// Every mesh and every texture above, each once: for checks and for uploading ahead (lazy
    /// textures as they are, painted or not).
    std::vector<engine::MeshPtr> meshes() const;
    std::vector<engine::TexturePtr> textures() const;
};

/// Builds a fresh library.
ArtLibrary build_art_library();

/// The library of this run, built on first use (thread-safe) and shared read-only.
const ArtLibrary& art();

}  // namespace content::art
