/*
 * Builds the demo scene in code and counts what the player does in it. register_scene stores a
 * builder that fills a scene with the 3D field, then the widget panel, then an object carrying
 * DemoControls. The field places planets, ships, dot trails, fog, explosions and a text banner
 * below a camera that looks straight down. Panel and controls are tied together by object names
 * alone: the Play button finds "Demo" when clicked, and on_frame finds the counter line by its
 * path, so renaming either object breaks that link.
 */
#include "demo_scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "demo_art.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"

namespace demo {

using engine::Color;
using engine::vec2;
using engine::vec3;

namespace {

constexpr float pi = 3.14159265f;
const Color button_orange{0.95f, 0.55f, 0.15f, 1.0f};

// Makes a new material per call, so a texture or shininess set on one does not show on another.
engine::MaterialPtr material(std::string name, engine::ShaderKind kind, Color color) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->shader = kind;
    m->color = color;
    return m;
}

// Returns the new object so that callers can chain a rotation or a tag onto it.
engine::SceneObject& body(engine::Scene& scene, const std::string& name, const engine::MeshPtr& mesh,
                          const engine::MaterialPtr& mat, vec3 position, float scale) {
    engine::SceneObject& o = scene.create(name);
    o.set_position(position);
    o.set_local_scale(vec3(scale));
    o.add<engine::MeshRenderer>(mesh, mat);
    return o;
}

void build_field(engine::Scene& scene, const DemoSettings& settings) {
    engine::SceneObject& camera = scene.create("Main Camera");
    camera.set_position(vec3(0.0f, 60.0f, 0.0f));
    camera.set_euler(vec3(90.0f, 0.0f, 0.0f));  // looking down, +z at the top of the screen
    camera.add<engine::Camera>();

    // With the camera looking straight down, the texture goes on the downward side of the sky.
    scene.render_settings().sky->set_texture("_DownTex", make_sky(1024, 512));

    // The planets and ships share this mesh and differ by material, scale and rotation.
    engine::MeshPtr sphere = make_sphere(28, 48);
    auto gas = material("Gas Giant", engine::ShaderKind::lit, Color{1, 1, 1, 1});
    gas->set_texture("_MainTex", make_planet(512, 256, {0.98f, 0.82f, 0.55f, 1}, {0.55f, 0.25f, 0.12f, 1}, 0.0f));
    // Poles in the field plane, tilted a little: seen from above, the bands run across.
    body(scene, "Planet Big", sphere, gas, vec3(-12.0f, 0.0f, 2.0f), 9.0f).set_euler(vec3(80.0f, 0.0f, 25.0f));
    auto ice = material("Ice World", engine::ShaderKind::lit, Color{1, 1, 1, 1});
    ice->set_texture("_MainTex", make_planet(512, 256, {0.75f, 0.95f, 1.0f, 1}, {0.1f, 0.3f, 0.6f, 1}, 7.0f));
    ice->shininess = 40.0f;
    body(scene, "Planet Small", sphere, ice, vec3(30.0f, 0.0f, -8.0f), 6.0f).set_euler(vec3(100.0f, 0.0f, -20.0f));
    body(scene, "Ship Left", sphere, material("Blue Hull", engine::ShaderKind::lit, {0.3f, 0.55f, 1.0f, 1}),
         vec3(-38.0f, 0.0f, 18.0f), 1.8f);
    body(scene, "Ship Right", sphere, material("Red Hull", engine::ShaderKind::lit, {1.0f, 0.35f, 0.3f, 1}),
         vec3(38.0f, 0.0f, 18.0f), 1.8f);

    // Trace dots: many renderers sharing one mesh and one material each.
    engine::MeshPtr dot = make_sphere(3, 6);
    auto cyan = material("Trace Blue", engine::ShaderKind::unlit, {0.4f, 0.85f, 1.0f, 1});
    auto amber = material("Trace Red", engine::ShaderKind::unlit, {1.0f, 0.55f, 0.35f, 1});
    for (int i = 0; i < settings.dots; ++i) {
        // Runs from 0 to just under 1. With no dots the loop body does not run, so the division by
        // zero is not reached.
        float t = static_cast<float>(i) / static_cast<float>(settings.dots);
        // Starts at the left ship, (-38, 18). z falls to -14 a little past halfway, where the sine
        // reaches 1, and comes back to about 8 as x nears 28.
        vec3 p(-38.0f + 66.0f * t, 0.5f, 18.0f - 32.0f * std::sin(pi * t * 0.9f));
        body(scene, "Dot", dot, cyan, p, 0.32f).set_tag("Trace");
    }
    // Integer halving: 300 dots give 150 here, and a setting of 1 gives none.
    for (int i = 0; i < settings.dots / 2; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(settings.dots / 2);
        // Starts at the right ship, (38, 18), bulges to about z = 22 midway and ends near (8, 14).
        vec3 p(38.0f - 30.0f * t, 0.5f, 18.0f + 6.0f * std::sin(pi * t) - 4.0f * t);
        body(scene, "Dot", dot, amber, p, 0.32f).set_tag("Trace");
    }

    // The fog: black where alpha is 1, clear in soft circles where alpha falls to 0. It floats
    // above the planets, so a circle is placed where the camera sees the field point through it.
    const vec3 fog_at(35.0f, 8.0f, -9.0f);
    // How far a point at fog height lies from the camera's axis, compared with the field point
    // seen behind it: (60 - 8) / 60, about 0.867. Field point (30, -8) is thus seen through the
    // fog at about (26, -6.9). Scaling alone is enough because the camera stands at x = 0, z = 0
    // and looks straight down.
    const float parallax = (camera.position().y - fog_at.y) / camera.position().y;
    // Cells are half a unit wide. Alpha is stored per vertex, so this spacing limits how fine the
    // circles' edges can be.
    engine::MeshPtr grid = make_grid(30.0f, 38.0f, 60, 76);
    std::vector<Color> colors;
    for (const vec3& p : grid->positions) {
        // Moves the vertex to its place in the world and projects it onto the field. Adding fog_at
        // is enough because the fog is neither rotated nor scaled.
        vec2 world = (vec2(p.x, p.z) + vec2(fog_at.x, fog_at.z)) / parallax;
        float alpha = 1.0f;
        // Centres and radii are in field units: clear within the inner radius, black from the
        // outer one. In the first circle a distance of 3.75 lies halfway between 3 and 4.5 and
        // gives alpha 0.5.
        for (auto [center, inner, outer] : {std::tuple{vec2(30.0f, -8.0f), 3.0f, 4.5f},
                                            std::tuple{vec2(42.0f, 2.0f), 3.0f, 5.5f}}) {
            float d = glm::length(world - center);
            float t = std::clamp((d - inner) / (outer - inner), 0.0f, 1.0f);
            // Taking the minimum lets either circle clear a point, so the second cannot darken
            // what the first opened.
            alpha = std::min(alpha, t * t * (3.0f - 2.0f * t));
        }
        // The plane's own edges fade in, so the darkness has no hard border where it ends.
        float edge = std::min({p.x + 15.0f, p.z + 19.0f, 19.0f - p.z});
        // Alpha climbs from 0 at the border to its full value four units in; two units in, it is
        // halved. The side at x = +15 is not among the distances, so it does not fade.
        alpha *= std::clamp(edge / 4.0f, 0.0f, 1.0f);
        colors.push_back(Color{0, 0, 0, alpha});
    }
    // Colours were pushed in the order of the grid's positions, one per vertex, and must stay
    // matched to them.
    grid->set_colors(std::move(colors));
    body(scene, "FogOfWar", grid, material("Fog", engine::ShaderKind::vertex_color, {1, 1, 1, 1}), fog_at, 1.0f);

    engine::SceneObject& blast = scene.create("Explosion");
    blast.set_position(vec3(2.0f, 3.0f, -17.0f));
    // Also the pattern for the next two explosions, which are constructed from it, so its settings
    // must be filled in before they are added.
    auto& burst = blast.add<engine::ParticleBurst>();
    burst.count = 90;
    burst.lifetime = 4.0f;
    burst.speed = 9.0f;
    burst.size = 1.1f;

    // The same under the fog, where nothing of it may show.
    engine::SceneObject& hidden = scene.create("Hidden Explosion");
    // Five units below the fog plane, which covers x from 20 to 50 and z from -28 to 10, and well
    // away from both clear circles.
    hidden.set_position(vec3(38.0f, 3.0f, -20.0f));
    auto& hidden_burst = hidden.add<engine::ParticleBurst>(burst);
    // Set on the new burst, so the first explosion keeps its speed of 9.
    hidden_burst.speed = 4.0f;

    // One on the big planet's rim, as a shot bursts on a planet: half of its sparks fly into it.
    engine::SceneObject& rim = scene.create("Rim Explosion");
    // The big planet is centred at z = 2 with radius 9, so z = 11 lies on its surface.
    rim.set_position(vec3(-12.0f, 0.0f, 11.0f));
    rim.add<engine::ParticleBurst>(burst).speed = 1.5f;

    engine::SceneObject& title = scene.create("Banner");
    title.set_position(vec3(2.0f, 6.0f, 23.0f));
    auto& text = title.add<engine::TextMesh>();
    text.text = "¡Victoria!";
    text.character_size = 4.0f;
    text.color = Color{1.0f, 0.85f, 0.35f, 1.0f};
}

// Creates a child object with a fixed-size layout. y grows upwards, so with anchor and pivot both
// {0, 1}, the top left corner, a position of {20, -124} means 20 to the right and 124 down. With
// {1, 1}, the top right corner, both offsets go negative to move inwards.
engine::SceneObject& widget(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, vec2 anchor,
                            vec2 pivot, vec2 position, vec2 size) {
    engine::SceneObject& o = scene.create(name, &parent);
    auto& layout = o.add<engine::RectLayout>();
    layout.set_anchor(anchor);
    layout.pivot = pivot;
    layout.size = size;
    layout.set_anchored_position(vec3(position, 0.0f));
    return o;
}

// The text gets its own child object stretched over the parent, so it follows the parent's size.
engine::Text& label(engine::Scene& scene, engine::SceneObject& parent, const std::string& text, float size,
                    Color color, bool bold) {
    engine::SceneObject& o = scene.create("Label", &parent);
    o.add<engine::RectLayout>().fill_parent();
    auto& t = o.add<engine::Text>();
    t.text = text;
    t.font_size = size;
    t.color = color;
    t.bold = bold;
    return t;
}

// Returns the object, not the Button component; callers fetch the component to add a click handler
// or switch it off.
engine::SceneObject& button(engine::Scene& scene, engine::SceneObject& panel, const std::string& name,
                            const std::string& text, vec2 position, vec2 size) {
    engine::SceneObject& b = widget(scene, name, panel, {0, 1}, {0, 1}, position, size);
    auto& image = b.add<engine::Image>();
    image.color = button_orange;
    image.corner_radius = 14.0f;
    b.add<engine::Button>();
    label(scene, b, text, 28.0f, Color{0.12f, 0.07f, 0.03f, 1.0f}, true);
    return b;
}

void build_panel(engine::Scene& scene) {
    engine::SceneObject& root = scene.create("Canvas");
    root.add<engine::Canvas>();

    // Children are placed from the panel's top left corner by hand. The last row starts 384 down
    // and is 26 high, ending at 410 of the 420 available, so another row needs a taller panel.
    engine::SceneObject& panel = widget(scene, "Panel", root, {0, 1}, {0, 1}, {24, -24}, {380, 420});
    auto& back = panel.add<engine::Image>();
    back.color = Color{0.06f, 0.08f, 0.16f, 0.82f};
    back.corner_radius = 22.0f;

    auto& badge = widget(scene, "Badge", panel, {0, 1}, {0, 1}, {20, -20}, {84, 84}).add<engine::Image>();
    badge.texture = make_badge(128);

    auto& heading = widget(scene, "Title", panel, {0, 1}, {0, 1}, {122, -22}, {240, 46}).add<engine::Text>();
    heading.text = "Misión";
    heading.font_size = 40.0f;
    heading.bold = true;
    heading.align = engine::TextAlign::left;
    auto& subtitle = widget(scene, "Subtitle", panel, {0, 1}, {0, 1}, {122, -68}, {240, 32}).add<engine::Text>();
    subtitle.text = "Español · ¡Victoria!";
    subtitle.font_size = 24.0f;
    subtitle.color = Color{0.6f, 0.8f, 1.0f, 1.0f};
    subtitle.align = engine::TextAlign::left;

    // Play and Options share a row: 20 + 162 leaves a gap of 16 before 198, and 198 + 162 ends 20
    // short of the panel's 380.
    engine::SceneObject& play = button(scene, panel, "Play", "Jugar", {20, -124}, {162, 54});
    // The handler runs long after this function has returned, so it keeps a copy of the pointer.
    // The scene must still exist when the button is clicked.
    engine::Scene* owner = &scene;
    play.get<engine::Button>().on_click.push_back([owner] {
        // Looked up at click time because "Demo" is created after the panel. If there is no such
        // object, the click is not counted.
        if (engine::SceneObject* demo = owner->find_by_name("Demo")) demo->get<DemoControls>().clicks += 1;
    });
    button(scene, panel, "Options", "Opciones", {198, -124}, {162, 54});
    button(scene, panel, "Locked", "Bloqueado", {20, -192}, {340, 54}).get<engine::Button>().interactable = false;

    engine::SceneObject& toggle = widget(scene, "Fog Toggle", panel, {0, 1}, {0, 1}, {20, -262}, {46, 46});
    auto& box = toggle.add<engine::Image>();
    box.color = Color{0.92f, 0.94f, 1.0f, 1.0f};
    box.corner_radius = 9.0f;
    toggle.add<engine::Toggle>().is_on = true;
    auto& toggle_label =
        widget(scene, "Fog Label", panel, {0, 1}, {0, 1}, {80, -262}, {280, 46}).add<engine::Text>();
    toggle_label.text = "Niebla de guerra";
    toggle_label.font_size = 26.0f;
    toggle_label.align = engine::TextAlign::left;

    engine::SceneObject& name = widget(scene, "Name", panel, {0, 1}, {0, 1}, {20, -324}, {340, 52});
    auto& field_back = name.add<engine::Image>();
    field_back.color = Color{0.95f, 0.95f, 0.97f, 1.0f};
    field_back.corner_radius = 10.0f;
    name.add<engine::TextField>().placeholder = "Nombre del piloto…";

    // Starts without text; DemoControls::on_frame writes it. That lookup uses the path
    // Canvas/Panel/Counts, so the names of all three objects matter.
    auto& counts = widget(scene, "Counts", panel, {0, 1}, {0, 1}, {20, -384}, {340, 26}).add<engine::Text>();
    counts.font_size = 20.0f;
    counts.color = Color{0.7f, 0.75f, 0.85f, 1.0f};
    counts.align = engine::TextAlign::left;

    // A plain swatch in a corner: its colour on the screen is known exactly.
    auto& swatch = widget(scene, "Swatch", root, {1, 1}, {1, 1}, {-24, -24}, {120, 60}).add<engine::Image>();
    swatch.color = Color{0.1f, 0.8f, 0.3f, 1.0f};
}

}  // namespace

// Counts this frame's input before writing the line, so a press shows up in the same frame. If the
// line is missing, counting still goes on.
void DemoControls::on_frame() {
    engine::Input& input = services().input;
    if (input.key_pressed("escape")) services().device->quit();
    if (input.key_pressed("[+]")) ++plus_presses;
    // Counts frames, not fingers: two fingers held for ten frames add 10.
    if (input.touch_count() > 0) ++touch_frames;
    if (engine::SceneObject* line = scene().find_path("Canvas/Panel/Counts"))
        line->get<engine::Text>().text = "Clics: " + std::to_string(clicks) + " · [+]: " + std::to_string(plus_presses);
}

// Writes the counters under fixed keys, so they can be read without parsing the text on the panel.
void DemoControls::dump_fields(engine::Json& out) const {
    out["clicks"] = clicks;
    out["plus_presses"] = plus_presses;
    out["touch_frames"] = touch_frames;
}

// The settings are captured by value because the builder can run after this call has returned.
void register_scene(engine::SceneRegistry& registry, DemoSettings settings) {
    registry.add(scene_name, [settings](engine::Scene& scene) {
        build_field(scene, settings);
        build_panel(scene);
        // The Play button's handler searches for this exact name.
        scene.create("Demo").add<DemoControls>();
    });
}

}  // namespace demo
