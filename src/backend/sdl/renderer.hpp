#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/gpu_cache.hpp"
#include "backend/sdl/gpu_mesh.hpp"
#include "backend/sdl/gpu_texture.hpp"
#include "backend/sdl/quad_batch.hpp"
#include "backend/sdl/render_lists.hpp"
#include "backend/sdl/shader_program.hpp"
#include "backend/sdl/text_cache.hpp"
#include "backend/sdl/text_rasterizer.hpp"
#include "engine/core/result.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/widgets/widget_system.hpp"

namespace engine {
class Camera;
class TextField;
class Log;
class MeshRenderer;
class ObjectTemplate;
class ParticleBurst;
class Scene;
class SceneObject;
class TextMesh;
struct Screen;
}  // namespace engine

namespace backend::sdl {

/// Draws a scene with OpenGL: the sky, lit and unlit meshes through the main camera (renderers
/// that share a mesh and a material in one instanced call), transparent meshes and particle
/// bursts back to front (so that fog hides the explosions under it), 3D texts, and then the
/// widget canvases in their order.
///
/// GPU copies of meshes and textures are made on first sight, made again when their engine
/// object's version changes (only the colours when only they changed), and freed once their
/// object is gone or has not been drawn for a few seconds. Needs a current GL context for its
/// whole life.
class Renderer {
public:
    /// Builds the shaders; fails with the driver's message when one does not compile or link.
    static engine::Result<std::unique_ptr<Renderer>> create(GlDialect dialect, engine::Log& log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Whether a frame that would look as the last one drawn is drawn again.
    enum class Redraw { always, when_changed };
    /// Draws one frame of the scene into the current framebuffer, `screen` pixels large, and
    /// says whether it did: with `Redraw::when_changed` a frame made of what the last one drawn
    /// was made of is not drawn (the screen still shows it), so that a battle waiting for the
    /// player's aim costs nothing to draw. `real_seconds` (wall clock) drives what moves while
    /// the game clock stands still, like the caret's blink.
    bool draw(engine::Scene& scene, const engine::Screen& screen, double real_seconds, Redraw redraw = Redraw::always);
    /// Draws the frame as `draw` would, into one pixel, for the driver's sake: Mesa builds a
    /// shader variant the first time a shader meets a state (blending, texture sampling), at
    /// the draw, tens of milliseconds each. Rehearsed while the scene's textures are still being
    /// painted on other threads, the first frame shown finds them built. A texture not painted
    /// yet is stood in for by a small one sampled the same way; texts and meshes are made as for
    /// the frame itself, and kept for it.
    /// The rehearsal also draws what the scene shows only later (RenderSettings::shown_later),
    /// and its widgets hidden for now (a panel opened later), so that no later frame waits for
    /// the driver either.
    void rehearse(engine::Scene& scene, const engine::Screen& screen, double real_seconds);

    /// Takes the levels of `texture` made ahead on another thread, to upload in place of making
    /// them from its pixels when a frame first shows it (as long as its version is still
    /// `version`).
    void adopt_levels(const engine::TexturePtr& texture, std::uint32_t version, TextureLevels levels);

    /// Draws a ring cursor over everything at this point (pixels, origin top left) from the
    /// next frame on, for a pointer that has no cursor of its own (a game controller's);
    /// nothing to draw none.
    void set_pointer_cursor(std::optional<engine::vec2> at) { m_pointer_cursor = at; }

    /// Where the focused text field was in the last frame, for the on-screen keyboard.
    const std::optional<engine::ScreenRect>& focused_field() const { return m_focused_field; }

    /// What the last frame cost.
    const DrawStats& stats() const { return m_stats; }
    int draw_calls() const { return m_stats.draw_calls; }
    /// GPU copies held now, for tests of the caches.
    std::size_t cached_meshes() const { return m_meshes.size(); }
    std::size_t cached_textures() const { return m_textures.size(); }
    std::size_t cached_texts() const { return m_texts.size(); }
    TextRasterizer& text_rasterizer() { return m_rasterizer; }

    /// GPU copies unused for `max_idle` drawn frames are freed; the caches are swept every
    /// `sweep_every` frames. By default five seconds at 60 frames a second, swept every second.
    void set_cache_limits(std::uint64_t max_idle, std::uint64_t sweep_every) {
        m_max_idle = max_idle;
        m_sweep_every = sweep_every > 0 ? sweep_every : 1;
    }

private:
    /// A group of the render lists as this frame draws it.
    struct MeshGroup {
        RenderLists::Group* lists = nullptr;
        bool transparent = false;
        float depth = 0.0f;  // mean depth of its instances
    };
    struct View {
        glm::mat4 view_projection{1.0f};
        engine::vec3 position{0.0f};
        engine::vec3 forward{0.0f, 0.0f, 1.0f};
        engine::vec3 right{1.0f, 0.0f, 0.0f};
        engine::vec3 up{0.0f, 1.0f, 0.0f};
        float field_of_view = 50.0f;
    };
    struct TextMeshItem {
        const engine::TextMesh* text;
        engine::vec3 position;
        float scale;
    };

    Renderer(GlDialect dialect, engine::Log& log);
    engine::Status build_programs();
    /// Draws `shown_later`, each once, on a stage of their own in front of its camera.
    void rehearse_shown_later(const std::vector<engine::ObjectTemplate>& shown_later, const engine::Screen& screen,
                              double real_seconds);

    /// Paints, side by side on the machine's cores, the lazy textures that this frame shows for
    /// the first time. The first frame of a battle shows its background and every planet's
    /// surface at once; one after the other they held that frame up for a third of a second.
    void paint_waiting_textures(engine::Scene& scene, bool meshes_shown);

    // renderer_digest.cpp
    /// The digest of what this frame is made of that the scene's change feed does not report,
    /// as the lists and the widgets made for it hold it.
    std::uint64_t digest_frame(engine::Scene& scene, const engine::Screen& screen, const View& view) const;
    /// Whether sparks are in flight: they move every frame.
    bool sparks_shown();

    /// Clears the framebuffer for a frame, but for the colours an opaque sky will cover.
    void clear_frame(engine::Scene& scene);
    /// Whether the scene's sky is drawn opaque over the whole screen.
    bool sky_covers_screen(engine::Scene& scene);

    // renderer_scene.cpp
    void collect(engine::Scene& scene);
    void build_groups(const View& view);
    /// Writes the groups drawn blended over what is behind, farthest instance first.
    void sort_blended_groups(const View& view);
    void upload_instances(const View& view);
    void draw_sky(engine::Scene& scene, const engine::Screen& screen);
    /// Blending over, no depth: the state of the sky and the widgets, drawn as flat quads.
    /// Depth tested at the nearest depth, and with pictures whose sides are powers of two, they
    /// would share the transparent meshes' shader variant; but the test over the whole sky
    /// costs the idle main menu more processor time each frame, and the sky is not such a
    /// picture.
    void use_flat_quads();
    /// The flat program set up for quads whose corners `view_projection` takes to clip space.
    void use_quad_program(const glm::mat4& view_projection);
    void draw_meshes(engine::Scene& scene, const View& view, bool transparent);
    /// Puts each burst's sparks in the bin of the transparent draws they go in.
    void place_sparks(const View& view);
    /// Draws the sparks of the next bin, one call for each of its lanes.
    void draw_spark_bin(const View& view);
    void draw_text_meshes(const View& view, const engine::Screen& screen);
    const GpuMesh* gpu_mesh(const engine::MeshPtr& mesh);
    /// The texture to bind for `texture`; `white` where there is none or it is plain white.
    GLuint gpu_texture(const engine::TexturePtr& texture, const GpuTexture& white);
    /// Uploads `texture`, from the levels adopted for it where they are of its version.
    engine::Result<GpuTexture> upload(const engine::TexturePtr& texture);
    /// A texture sampled as `texture` is, for a rehearsal that cannot wait for its painting.
    GLuint stand_in(const engine::Texture& texture);

    // renderer_widgets.cpp
    /// Makes the widget canvases' quads, to be drawn over everything by draw_widgets.
    void make_widgets(engine::Scene& scene, const engine::Screen& screen, double real_seconds);
    void draw_widgets();
    void draw_widget(engine::Scene& scene, engine::SceneObject& object, const engine::Screen& screen,
                     float fade, double real_seconds);
    /// Where and how one widget is drawn.
    struct WidgetPlace {
        engine::ScreenRect rect;
        float scale = 1.0f;       // pixels per UI unit
        float fade = 1.0f;        // alpha of everything on it
        engine::Color background{0.0f, 0.0f, 0.0f, 0.0f};  // its image's colour, if it has one
    };
    void draw_pointer_cursor(const engine::Screen& screen);
    void draw_focus_ring(const engine::SceneObject& object, const WidgetPlace& place, const engine::Screen& screen);
    void draw_key_focus(const engine::SceneObject& object, const WidgetPlace& place, const engine::Screen& screen);
    void draw_tick(const WidgetPlace& place, const engine::Screen& screen);
    void draw_slider(const engine::Slider& slider, const WidgetPlace& place, const engine::Screen& screen,
                     engine::Color knob);
    void draw_field(const engine::TextField& field, const WidgetPlace& place, const engine::Screen& screen,
                    double real_seconds);
    void add_rect(const engine::ScreenRect& rect, const engine::Screen& screen, GLuint texture, engine::Color color,
                  float radius);
    void add_text(const std::string& text, const engine::ScreenRect& rect, const engine::Screen& screen,
                  int line_height, bool bold, engine::TextAlign align, engine::Color color);
    /// The line height of a widget's text at the player's text size `scale`, `designed` being
    /// its line height in pixels at the designed size.
    float player_line_height(const engine::Text& text, float designed, const engine::ScreenRect& room, float scale);

    GlDialect m_dialect;
    engine::Log& m_log;
    /// Solid meshes, lit and unlit alike, told apart by a uniform: one program, so that they
    /// share the driver's shader variant; and transparent ones that are lit or glow.
    ShaderProgram m_mesh_program;
    ShaderProgram m_particle_program;
    /// Quads and the other transparent meshes.
    ShaderProgram m_flat_program;
    GlBuffer m_particle_corners;
    /// White, for what has no texture of its own (or a plain white one), in the sampling of
    /// the textures drawn beside it: Mesa builds a shader variant for each sampling a shader
    /// meets (wrap, mipmaps, sizes a power of two or not), and each costs the first frame tens
    /// of milliseconds.
    struct Whites {
        std::optional<GpuTexture> surface;  // tiled, as hulls and planets: opaque meshes
        std::optional<GpuTexture> sprite;   // clamped, as glows and flames: blended meshes
        std::optional<GpuTexture> flat;     // clamped and not a power of two, as texts and images
    };
    Whites m_whites;
    /// By repeat, power-of-two width, power-of-two height.
    std::array<std::optional<GpuTexture>, 8> m_stand_ins;
    bool m_rehearsing = false;

    GpuCache<engine::Mesh, GpuMesh> m_meshes;
    GpuCache<engine::Texture, GpuTexture> m_textures;
    struct AdoptedLevels {
        std::weak_ptr<const engine::Texture> texture;
        std::uint32_t version = 0;
        TextureLevels levels;
        std::uint64_t frame = 0;  // the frame drawn last when they were adopted
    };
    std::unordered_map<const engine::Texture*, AdoptedLevels> m_adopted;
    TextRasterizer m_rasterizer;
    TextCache m_texts;
    std::unique_ptr<QuadBatch> m_quads;         // the sky and 3D texts
    std::unique_ptr<QuadBatch> m_widget_quads;  // made before the frame is drawn

    RenderLists m_lists;
    // Per-frame lists, kept to reuse their memory.
    std::vector<MeshGroup> m_groups;
    std::vector<float> m_depths;
    std::vector<std::size_t> m_order;
    std::vector<glm::mat4> m_sorted;
    std::vector<TextMeshItem> m_text_meshes;
    std::vector<float> m_spark_bounds;           // depths of the meshes blended over, in drawing order
    std::vector<std::uint32_t> m_spark_firsts;  // of each lane: the first record of a burst still shown
    int m_next_spark_bin = 0;
    std::uint64_t m_spark_frame = 0;
    const engine::Camera* m_camera = nullptr;

    std::optional<engine::ScreenRect> m_focused_field;
    std::optional<engine::vec2> m_pointer_cursor;
    std::uint64_t m_frame = 0;  // frames drawn, the one being made among them
    /// Of the last frame drawn; none when the framebuffer may hold something else (a rehearsal).
    std::optional<std::uint64_t> m_last_digest;
    bool m_last_drew_sparks = false;
    std::uint64_t m_last_scene_serial = 0;
    std::uint64_t m_max_idle = 300;
    std::uint64_t m_sweep_every = 60;
    DrawStats m_stats;
    int m_logged_draw_calls = -1;
};

}  // namespace backend::sdl
