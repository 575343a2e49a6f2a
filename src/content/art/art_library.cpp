/*
 * Builds the game's models, materials, textures and lighting in code and keeps them in one
 * ArtLibrary, which art() creates on its first call and hands out by const reference. Textures and
 * meshes used by many entries are made once in Shared and passed by pointer, so colour variants
 * differ mainly in their materials. Player ships and shots exist in an ordinary and a "Safe_"
 * colour set, both indexed by colour number. Planet surfaces and battle backgrounds are lazy
 * textures that carry a painting function instead of pixels. The meshes() and textures() methods
 * walk the finished library and list each resource once, however many models share it.
 */
#include "content/art/art_library.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "content/art/effect_meshes.hpp"
#include "content/art/materials.hpp"
#include "content/art/noise_textures.hpp"
#include "content/art/palette.hpp"
#include "content/art/safe_palette.hpp"
#include "content/art/shapes.hpp"
#include "content/art/ship_models.hpp"
#include "content/art/sprite_textures.hpp"
#include "content/art/star_sprites.hpp"
#include "engine/core/assert.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content::art {

using engine::Color;
using engine::vec3;

// Gives each part a child node named after it, so the node itself gets no renderer and a model
// without parts adds nothing.
void add_model(engine::TemplateNode& node, const Model& model) {
    for (const ModelPart& part : model.parts) node.add_child(part.name).add<engine::MeshRenderer>(part.mesh, part.material);
}

// Puts the renderer on the node itself, without a child. The assertion guards front(), which is
// undefined on an empty list, and a second part that would otherwise be dropped silently.
void add_single_part_model(engine::TemplateNode& node, const Model& model) {
    ENGINE_ASSERT(model.parts.size() == 1, "a single-part model needs exactly one part");
    node.add<engine::MeshRenderer>(model.parts.front().mesh, model.parts.front().material);
}

namespace {

// Scales the three colour channels and leaves alpha out: a red of 0.5 with k = 0.12 emits 0.06.
vec3 emission_of(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }

/// Textures and meshes that many entries share.
struct Shared {
    engine::TexturePtr white = white_texture();
    engine::TexturePtr plating = hull_plating(128);
    engine::TexturePtr glow = glow_sprite(64);
    engine::TexturePtr dot = dot_sprite(64);
    engine::TexturePtr ring = ring_sprite(64);
    engine::TexturePtr diamond = diamond_sprite(32);
    engine::TexturePtr flame = flame_sprite(64, 32);
    engine::TexturePtr aura = aura_band(256, 32);
    engine::TexturePtr gauge = gauge_strip(32, 128);
    engine::MeshPtr shot_core = shot_core_mesh();
    engine::MeshPtr shot_halo = shot_halo_mesh();
    engine::MeshPtr dot_mesh = trace_dot_mesh(0.7f);
    // The art:: is needed here and on the next line: inside the struct the plain name means the
    // member being initialised, not the function.
    engine::MeshPtr aura_mesh = art::aura_mesh();
    engine::MeshPtr gauge_mesh = art::gauge_mesh();
};

/// The art of one colour: `text` its "#RRGGBB", `n` what its materials are told apart by.
ColorArt color_art(std::string_view text, const std::string& n, const Shared& s) {
    ColorArt c;
    c.text = std::string(text);
    c.color = palette_color(text);
    // Both parts come from the one colour: the core is lightened by 0.65, while the halo keeps the
    // full colour.
    c.shot.parts = {{"Core", s.shot_core, unlit_material("Shot_Core_" + n, lighten(c.color, 0.65f), s.white)},
                    {"Halo", s.shot_halo, additive_material("Shot_Halo_" + n, c.color, s.glow)}};
    // One material per shape and colour: the shape says whose trace it is, the colour whose ship.
    const std::pair<const char*, const engine::TexturePtr*> shapes[trace_shape_count] = {
        {"Trace_", &s.dot}, {"Ring_Trace_", &s.ring}, {"Diamond_Trace_", &s.diamond}};
    // The table's order decides which index of `traces` holds which shape: 0 dot, 1 ring, 2
    // diamond. For n = "3" the materials are Trace_3, Ring_Trace_3 and Diamond_Trace_3. A larger
    // trace_shape_count needs a new row, because a missing one holds null pointers that this loop
    // would follow.
    for (std::size_t k = 0; k < trace_shape_count; ++k)
        c.traces[k].parts = {{"Dot", s.dot_mesh, additive_material(shapes[k].first + n, c.color, *shapes[k].second)}};
    c.aura.parts = {{"Ring", s.aura_mesh, additive_material("Aura_" + n, scaled(lighten(c.color, 0.3f), 0.8f), s.aura)}};
    c.gauge.parts = {{"Gauge", s.gauge_mesh, additive_material("Gauge_" + n, lighten(c.color, 0.2f), s.gauge)}};
    // The player's own aiming aids show through the fog of a dark battle.
    for (const Model* aid : {&c.aura, &c.gauge})
        for (const auto& part : aid->parts) part.material->draw_order = 1;
    return c;
}

/// The local position that puts a model's middle on its showcase parent, given the rotation
/// the showcase gives every model.
vec3 showcase_position_of(const ShipMeshes& meshes) {
    // The box starts inside out, so the first vertex sets both corners. Flames are not measured,
    // so the middle is that of the solid ship. With no vertices at all the two corners cancel out
    // and the position is zero.
    vec3 lo(1e9f);
    vec3 hi(-1e9f);
    for (const auto& mesh : {meshes.hull, meshes.trim, meshes.canopy})
        for (vec3 p : mesh->positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    // A point p of the model ends up at rotation * p + position, so the middle has to be rotated
    // before it is negated. A middle that the rotation carries to (2, 0, 0) needs the position
    // (-2, 0, 0). These angles have to equal the ones the showcase uses, or the ship sits off
    // centre.
    const engine::quat showcase = engine::quat_from_euler({-35.668f, 183.37f, 41.168f});
    return -(showcase * ((lo + hi) * 0.5f));
}

// Player and enemy ships both pass through here, so they share the same four part names in the
// same order. The meshes are passed on by pointer, and variants built from one ShipMeshes share
// their geometry.
Model ship_model(const ShipMeshes& meshes, const engine::MaterialPtr& hull, const engine::MaterialPtr& trim,
                 const engine::MaterialPtr& canopy, const engine::MaterialPtr& flames) {
    return {{{"Hull", meshes.hull, hull}, {"Trim", meshes.trim, trim}, {"Canopy", meshes.canopy, canopy},
             {"Flames", meshes.flames, flames}}};
}

/// One hull and one flame material per colour number, `texts` giving the colours.
struct ShipPaint {
    // Both lists are indexed by colour number and have ship_color_count entries.
    std::vector<engine::MaterialPtr> hulls;
    std::vector<engine::MaterialPtr> flames;
};

// The prefix keeps the two sets' material names apart: colour 0 gives Ship_Hull_0 in the ordinary
// set and Ship_Hull_Safe_0 in the other.
ShipPaint ship_paint(const std::array<std::string_view, ship_color_count>& texts, const std::string& prefix,
                     const Shared& s) {
    ShipPaint paint;
    for (int k = 0; k < ship_color_count; ++k) {
        Color c = palette_color(texts[std::size_t(k)]);
        // The hull gives off 12 percent of its own colour, so its hue does not depend on the light
        // alone.
        paint.hulls.push_back(lit_material("Ship_Hull_" + prefix + std::to_string(k), c, s.plating, 24.0f, emission_of(c, 0.12f)));
        paint.flames.push_back(additive_material("Ship_Flames_" + prefix + std::to_string(k), lighten(c, 0.35f), s.flame));
    }
    return paint;
}

std::vector<ShipClassArt> ship_classes(const Shared& s) {
    struct Entry {
        ShipDesign design;
        const char* name;
        const char* description;
    };
    // The order here becomes the order of lib.ship_classes. The array's size follows
    // ship_design_count, so a new design needs a row: a missing one would be filled with null
    // names, which cannot be made into strings. In the descriptions \\n is two characters, a
    // backslash and an n, not a line break.
    const std::array<Entry, ship_design_count> entries{{
        {ShipDesign::falcon, "Falcon", "Balanced interceptor with swept wings.\\nSteady in every duel."},
        {ShipDesign::manta, "Manta", "Broad flying wing with twin engines.\\nGraceful and calm under fire."},
        {ShipDesign::bastion, "Bastion", "Armoured gunship with side cannons.\\nHeavy plating, three engines."},
    }};
    // Trim and canopy are made once and shared by every class and colour; a change to either
    // material shows on all player ships.
    auto trim = lit_material("Ship_Trim", {0.3f, 0.32f, 0.37f, 1}, s.plating, 40.0f);
    auto canopy = lit_material("Ship_Canopy", {0.2f, 0.6f, 0.9f, 1}, s.white, 96.0f, {0.04f, 0.14f, 0.22f});
    const ShipPaint ordinary = ship_paint(ship_color_texts, "", s);
    const ShipPaint safe = ship_paint(safe_ship_color_texts, "Safe_", s);
    std::vector<ShipClassArt> out;
    for (const Entry& e : entries) {
        // Built once per design, outside the colour loop, so both colour sets of a class point at
        // the same meshes.
        ShipMeshes meshes = player_ship_meshes(e.design);
        ShipClassArt a{e.name, e.description, showcase_position_of(meshes), {}, {}};
        for (std::size_t k = 0; k < ship_color_count; ++k) {
            a.variants.push_back(ship_model(meshes, ordinary.hulls[k], trim, canopy, ordinary.flames[k]));
            a.safe_variants.push_back(ship_model(meshes, safe.hulls[k], trim, canopy, safe.flames[k]));
        }
        out.push_back(std::move(a));
    }
    return out;
}

/// The computer's ship: its `hull` colour, its `canopy` and the `glow` of its canopy and flames.
Model enemy_ship(const Shared& s, Color hull, Color canopy, Color glow, const std::string& prefix) {
    // `glow` feeds two materials: 45 percent of it is the canopy's emission, and a lightened
    // version colours the flames. The prefix keeps the ordinary and the safe ship's materials
    // apart by name.
    return ship_model(enemy_ship_meshes(), lit_material(prefix + "Hull", hull, s.plating, 28.0f, emission_of(hull, 0.15f)),
                      lit_material(prefix + "Trim", {0.13f, 0.11f, 0.12f, 1}, s.plating, 48.0f),
                      lit_material(prefix + "Canopy", canopy, s.white, 96.0f, emission_of(glow, 0.45f)),
                      additive_material(prefix + "Flames", lighten(glow, 0.2f), s.flame));
}

constexpr int planet_surface_width = 512;
constexpr int planet_surface_height = 256;

// The planets share one sphere of radius 20 and differ in their materials alone, so showing
// another planet means changing the material, not the mesh.
void add_planets(ArtLibrary& lib) {
    MeshBuilder sphere;
    add_uv_sphere(sphere, 20.0f, 48, 24);
    auto mesh = sphere.build("Planet");
    struct Entry {
        PlanetSurface kind;
        const char* name;
        float shininess;
        vec3 emission;
    };
    const std::array<Entry, 5> entries{{
        {PlanetSurface::rocky, "Planet_Rocky", 8.0f, vec3(0.0f)},
        {PlanetSurface::icy, "Planet_Icy", 48.0f, vec3(0.02f, 0.03f, 0.05f)},
        {PlanetSurface::gas_banded, "Planet_Gas", 12.0f, vec3(0.0f)},
        {PlanetSurface::lava, "Planet_Lava", 10.0f, vec3(0.12f, 0.03f, 0.0f)},
        {PlanetSurface::oceanic, "Planet_Ocean", 40.0f, vec3(0.0f)},
    }};
    // Each surface depends only on its own kind and seed, so it can wait until a battle shows it.
    std::uint32_t seed = 0x91a7e7u;
    for (const Entry& e : entries) {
        // The painting function runs after this loop is over, so it captures the kind and the seed
        // by value. The size announced here has to match the size painted inside it, which is why
        // both use the same constants.
        auto texture = engine::Texture::make_lazy(e.name, planet_surface_width, planet_surface_height, true,
                                                  [kind = e.kind, seed] {
                                                      return std::move(planet_surface(kind, planet_surface_width,
                                                                                      planet_surface_height, seed)->pixels);
                                                  });
        // Seeds count up in table order, so a row inserted in the middle changes the seed, and
        // with it the surface, of the rows after it. Append new kinds at the end to keep the
        // others as they are.
        ++seed;
        lib.planet_materials.push_back(lit_material(e.name, {1, 1, 1, 1}, texture, e.shininess, e.emission));
    }
    // The model starts out with the first material, the rocky one. It has to come after the loop,
    // since front() needs a filled list.
    lib.planet.parts = {{"Surface", mesh, lib.planet_materials.front()}};
}

// The window's own size: a star is one crisp pixel at 1280 × 720 and still small at 1920 × 1080.
// Full HD would cost more than twice the painting time, at every start of the game.
constexpr int background_width = 1280;
constexpr int background_height = 720;

/// The battle backgrounds, each painted the first time a battle shows it: seven full-screen
/// images are most of the art's painting time and memory, and a battle shows one.
std::vector<engine::TexturePtr> backgrounds() {
    auto rgb = [](float r, float g, float b) { return Color{r, g, b, 1}; };
    const std::array<BackgroundStyle, 7> styles{{
        {"Background_Azure_Drift", rgb(0.008f, 0.014f, 0.04f), rgb(0.1f, 0.22f, 0.48f), rgb(0.32f, 0.16f, 0.5f), 0.55f, 5.0f, 11},
        {"Background_Verdant_Veil", rgb(0.006f, 0.02f, 0.018f), rgb(0.05f, 0.32f, 0.27f), rgb(0.15f, 0.36f, 0.14f), 0.45f, 2.5f, 23},
        {"Background_Orchid_Reach", rgb(0.02f, 0.008f, 0.03f), rgb(0.38f, 0.09f, 0.32f), rgb(0.15f, 0.1f, 0.4f), 0.8f, 8.0f, 37},
        {"Background_Amber_Dust", rgb(0.025f, 0.014f, 0.008f), rgb(0.4f, 0.22f, 0.06f), rgb(0.22f, 0.1f, 0.05f), 0.42f, 2.0f, 41},
        {"Background_Ice_Field", rgb(0.006f, 0.02f, 0.035f), rgb(0.1f, 0.33f, 0.45f), rgb(0.36f, 0.48f, 0.6f), 0.65f, 10.0f, 53},
        {"Background_Twin_Nebula", rgb(0.016f, 0.01f, 0.032f), rgb(0.32f, 0.14f, 0.44f), rgb(0.46f, 0.2f, 0.08f), 0.6f, 4.0f, 67},
        {"Background_Mission_Deep", rgb(0.004f, 0.01f, 0.032f), rgb(0.08f, 0.15f, 0.34f), rgb(0.05f, 0.22f, 0.28f), 0.85f, 4.0f, 83},
    }};
    std::vector<engine::TexturePtr> out;
    for (const BackgroundStyle& style : styles)
        out.push_back(engine::Texture::make_lazy(style.name, background_width, background_height, false, [style] {
            // The function holds its own copy of the style, because the table above is gone by the
            // time a picture is painted.
            return std::move(background(style, background_width, background_height)->pixels);
        }));
    return out;
}

PowerUpArt power_up(const char* name, PowerUpMeshes meshes, Color color, engine::MaterialPtr accents,
                    const engine::TexturePtr& white) {
    // Symbol and bubble both derive from the one colour, the bubble at 0.16 of it so that its
    // additive light stays faint. The accents arrive as a finished material because the kinds
    // differ there: lit for Bullet, unlit for the other two.
    auto symbol = lit_material(std::string("PowerUp_") + name, color, white, 64.0f, emission_of(color, 0.35f));
    auto bubble = additive_material(std::string("PowerUp_Bubble_") + name, scaled(color, 0.16f), white);
    return {name, {{{"Symbol", meshes.symbol, symbol}, {"Accents", meshes.accents, accents}, {"Bubble", meshes.bubble, bubble}}},
            1.85f};
}

void add_power_ups(ArtLibrary& lib, const Shared& s) {
    lib.power_ups.push_back(power_up("health", health_power_up_meshes(), palette_color("#57F287"),
                                     unlit_material("PowerUp_Health_Core", {0.92f, 1.0f, 0.94f, 1}, s.white), s.white));
    lib.power_ups.push_back(power_up("Bullet", bullet_power_up_meshes(), palette_color("#FFC53D"),
                                     lit_material("PowerUp_Bullet_Casing", {0.6f, 0.34f, 0.16f, 1}, s.white, 48.0f), s.white));
    lib.power_ups.push_back(power_up("NoTrace", no_trace_power_up_meshes(), palette_color("#C77DFF"),
                                     unlit_material("PowerUp_NoTrace_Dots", {0.85f, 0.95f, 1.0f, 1}, s.white), s.white));
}

ExplosionArt explosion() {
    auto burst = [](int count, float speed, float lifetime, float size, Color start, Color end) {
        // Fields not set here keep the defaults of ParticleBurst. The end colours passed below
        // have an alpha of 0, so particles fade out over their lifetime instead of vanishing at
        // full strength.
        engine::ParticleBurst b;
        b.count = count;
        b.speed = speed;
        b.lifetime = lifetime;
        b.size = size;
        b.start_color = start;
        b.end_color = end;
        return b;
    };
    // A white-hot flash that barely moves, fast sparks, and slow embers that outlast them.
    // Sized so that the burst reads across the whole field from the battle camera, about twice a
    // ship's width at its widest.
    return {{{"Flash", burst(10, 2.0f, 0.35f, 5.0f, {1.0f, 1.0f, 0.9f, 1.0f}, {1.0f, 0.55f, 0.2f, 0.0f})},
             {"Sparks", burst(80, 16.0f, 0.8f, 0.8f, {1.0f, 0.92f, 0.6f, 1.0f}, {1.0f, 0.3f, 0.06f, 0.0f})},
             {"Embers", burst(36, 6.0f, 1.1f, 0.5f, {1.0f, 0.6f, 0.2f, 1.0f}, {0.6f, 0.1f, 0.05f, 0.0f})}},
            1.2f};
}

}  // namespace

ArtLibrary build_art_library() {
    ArtLibrary lib;
    // This struct ends with the function; the materials and models hold on to the textures and
    // meshes they were given.
    Shared shared;
    // Both lists grow by one entry per pass, so an entry's index is its colour number.
    for (int k = 0; k < ship_color_count; ++k) {
        const std::string n = std::to_string(k);
        lib.colors.push_back(color_art(ship_color_text(k), n, shared));
        lib.safe_colors.push_back(color_art(safe_ship_color_texts[std::size_t(k)], "Safe_" + n, shared));
    }
    lib.safe_computer = color_art(safe_computer_color_text, "Safe_Computer", shared);
    lib.ship_classes = ship_classes(shared);
    lib.enemy_ship = enemy_ship(shared, palette_color(enemy_hull_text), {0.95f, 0.3f, 0.2f, 1},
                                ship_color(computer_color_number), "Enemy_");
    const Color safe_computer = palette_color(safe_computer_color_text);
    // The safe ship takes hull, canopy and glow from a single colour in three degrees of
    // lightness, while the ordinary one above mixes three separate colours.
    lib.safe_enemy_ship =
        enemy_ship(shared, safe_computer, lighten(safe_computer, 0.4f), lighten(safe_computer, 0.25f), "Safe_Enemy_");
    // computer_colour() uses this number as an index into `colors`, so it has to be below
    // ship_color_count.
    lib.computer_color_number = computer_color_number;
    add_planets(lib);
    lib.backgrounds = backgrounds();
    lib.explosion = explosion();
    add_power_ups(lib, shared);
    lib.life_icon = life_icon(48, 80);
    lib.lock_overlay = lock_overlay(128);
    // Pictures on the interface have sides that are not powers of two: Mesa samples those
    // another way, and a shader variant for them alone would be built when a panel first opens.
    lib.color_button = color_button(130, 65);
    lib.window_plate = window_plate();
    lib.filled_star = filled_star(63);
    lib.empty_star = empty_star(63);
    // Has to follow the assignment of lib.lock_overlay: made earlier, the material would take an
    // empty texture pointer.
    lib.lock_quad.parts = {{"Lock", overlay_quad_mesh(), unlit_material("Lock_Overlay", {1, 1, 1, 1}, lib.lock_overlay)}};
    // Filled in by hand and given no texture: its colour comes from the vertices. That is why
    // textures() has nothing to collect from it.
    auto fog = std::make_shared<engine::Material>();
    fog->name = "Fog";
    fog->shader = engine::ShaderKind::vertex_color;
    fog->color = {1, 1, 1, 1};
    lib.fog_material = fog;
    // The typed direction is only about 0.998 long, so it is normalised; a new direction can be
    // entered at any length.
    lib.lighting = {glm::normalize(vec3(0.62f, -0.7f, -0.35f)), {1.0f, 0.96f, 0.9f, 1.0f}, {0.16f, 0.18f, 0.24f, 1.0f}};
    return lib;
}

// The static is built during the first call, which therefore bears the cost of everything not
// lazy. C++ makes other threads wait for that one build. The library stays at the same address
// until the program ends, so references into it can be kept.
const ArtLibrary& art() {
    static const ArtLibrary library = build_art_library();
    return library;
}

namespace {

/// Both colour sets, each entry once.
std::vector<const ColorArt*> every_colour(const ArtLibrary& lib) {
    // The pointers lead into `lib` and hold as long as its lists are not changed. The computer's
    // ordinary colour is already one of `colors`; its safe colour belongs to neither list and is
    // added by hand below.
    std::vector<const ColorArt*> out;
    for (const auto* set : {&lib.colors, &lib.safe_colors})
        for (const ColorArt& c : *set) out.push_back(&c);
    out.push_back(&lib.safe_computer);
    return out;
}

// The order is the ordinary variants by colour number, then the safe ones.
std::vector<const Model*> every_variant(const ShipClassArt& ship_class) {
    std::vector<const Model*> out;
    for (const auto* set : {&ship_class.variants, &ship_class.safe_variants})
        for (const Model& m : *set) out.push_back(&m);
    return out;
}

/// The ships and what they fire, in both colour sets: every model that comes once per colour or
/// ship class.
std::vector<const Model*> ship_and_shot_models(const ArtLibrary& lib) {
    // The models are distinct but their meshes and textures repeat many times, so both callers
    // filter by pointer.
    std::vector<const Model*> out;
    for (const ColorArt* c : every_colour(lib)) {
        for (const Model* m : {&c->shot, &c->aura, &c->gauge}) out.push_back(m);
        for (const Model& m : c->traces) out.push_back(&m);
    }
    for (const ShipClassArt& c : lib.ship_classes)
        for (const Model* m : every_variant(c)) out.push_back(m);
    out.push_back(&lib.enemy_ship);
    out.push_back(&lib.safe_enemy_ship);
    return out;
}

}  // namespace

const ColorArt& ArtLibrary::computer_colour(Colours colours) const {
    // The ordinary colour is looked up among the players' colours through the member that
    // build_art_library() sets; the safe one has an entry of its own.
    return colours == Colours::safe ? safe_computer : colors[static_cast<std::size_t>(computer_color_number)];
}

// The set remembers addresses, and insert() reports whether one is new. A hull shared by all
// variants of a class is listed at its first variant and skipped at the rest, and the list keeps
// the order of first meeting. Null meshes are left out.
std::vector<engine::MeshPtr> ArtLibrary::meshes() const {
    std::vector<engine::MeshPtr> out;
    std::set<const engine::Mesh*> seen;
    auto add = [&](const Model& m) {
        for (const ModelPart& p : m.parts)
            if (p.mesh && seen.insert(p.mesh.get()).second) out.push_back(p.mesh);
    };
    for (const Model* m : ship_and_shot_models(*this)) add(*m);
    add(planet);
    for (const PowerUpArt& p : power_ups) add(p.model);
    add(lock_quad);
    return out;
}

std::vector<engine::TexturePtr> ArtLibrary::textures() const {
    std::vector<engine::TexturePtr> out;
    std::set<const engine::Texture*> seen;
    auto add = [&](const engine::TexturePtr& t) {
        if (t && seen.insert(t.get()).second) out.push_back(t);
    };
    // Follows each part's material without a check, so every model reached from here needs a
    // material on all its parts.
    auto add_model_textures = [&](const Model& m) {
        for (const ModelPart& p : m.parts)
            for (const auto& [slot, texture] : p.material->textures) add(texture);
    };
    for (const Model* m : ship_and_shot_models(*this)) add_model_textures(*m);
    // Goes through the list of materials because the planet model holds just the first of them;
    // walking the model would miss the other four surfaces.
    for (const auto& m : planet_materials)
        for (const auto& [slot, texture] : m->textures) add(texture);
    // No material in the library holds the backgrounds, so they are added directly. Listing a lazy
    // texture copies its pointer and does not paint it.
    for (const auto& b : backgrounds) add(b);
    for (const PowerUpArt& p : power_ups) add_model_textures(p.model);
    // Interface pictures are plain members of the library, so a new one has to be added to this
    // list by hand. The lock overlay is also used by lock_quad, which is not walked here.
    for (const auto& t : {life_icon, lock_overlay, color_button, window_plate, filled_star, empty_star}) add(t);
    return out;
}

}  // namespace content::art
