// The widget part of a frame: every canvas over the scene, in its drawing order, each widget
// tree depth first so that children cover their parents.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "backend/sdl/renderer.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/slider_track.hpp"
#include "engine/widgets/text_fit.hpp"
#include "engine/widgets/widget_system.hpp"
#include "engine/widgets/widgets.hpp"

namespace backend::sdl {

namespace {

enum class WidgetState { normal, hovered, pressed, disabled };

float luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// How a button, toggle or field shows its state on its own image: a little lighter under the
// pointer, darker while held down, greyed and faded when it cannot be used.
engine::Color tinted(engine::Color c, WidgetState state) {
    switch (state) {
        case WidgetState::normal: break;
        case WidgetState::hovered:
            c.r += (1.0f - c.r) * 0.18f;
            c.g += (1.0f - c.g) * 0.18f;
            c.b += (1.0f - c.b) * 0.18f;
            break;
        case WidgetState::pressed:
            c.r *= 0.72f;
            c.g *= 0.72f;
            c.b *= 0.72f;
            break;
        case WidgetState::disabled: {
            float grey = luminance(c);
            c.r = (c.r + (grey - c.r) * 0.7f) * 0.8f;
            c.g = (c.g + (grey - c.g) * 0.7f) * 0.8f;
            c.b = (c.b + (grey - c.b) * 0.7f) * 0.8f;
            c.a *= 0.55f;
            break;
        }
    }
    return c;
}

WidgetState state_of(const engine::SceneObject& object) {
    if (const auto* button = object.find<engine::Button>()) {
        if (!button->interactable) return WidgetState::disabled;
        if (button->pressed) return WidgetState::pressed;
        if (button->hovered) return WidgetState::hovered;
    } else if (const auto* toggle = object.find<engine::Toggle>()) {
        if (!toggle->interactable) return WidgetState::disabled;
        if (toggle->hovered || toggle->selected) return WidgetState::hovered;
    } else if (const auto* field = object.find<engine::TextField>()) {
        if (!field->interactable) return WidgetState::disabled;
        if (field->focused) return WidgetState::hovered;
    } else if (const auto* slider = object.find<engine::Slider>()) {
        if (!slider->interactable) return WidgetState::disabled;
        if (slider->dragging) return WidgetState::pressed;
        if (slider->hovered) return WidgetState::hovered;
    }
    return WidgetState::normal;
}

// Text that reads on a background of this colour.
engine::Color ink_on(engine::Color background) {
    return luminance(background) > 0.55f ? engine::Color{0.08f, 0.09f, 0.12f, 1.0f}
                                         : engine::Color{0.96f, 0.97f, 1.0f, 1.0f};
}

engine::vec3 to_clip(float x, float y, const engine::Screen& screen) {
    return engine::vec3(x / static_cast<float>(screen.width) * 2.0f - 1.0f,
                        1.0f - y / static_cast<float>(screen.height) * 2.0f, 0.0f);
}

std::array<engine::vec3, 4> corners_of(const engine::ScreenRect& r, const engine::Screen& screen) {
    return {to_clip(r.x, r.y, screen), to_clip(r.x + r.width, r.y, screen),
            to_clip(r.x + r.width, r.y + r.height, screen), to_clip(r.x, r.y + r.height, screen)};
}

template <class T>
const T* enabled(const engine::SceneObject& object) {
    const T* c = object.find<T>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

}  // namespace

void Renderer::add_rect(const engine::ScreenRect& rect, const engine::Screen& screen, GLuint texture,
                        engine::Color color, float radius) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
    engine::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    m_widget_quads->add(texture, corners_of(rect, screen), engine::vec4(0.0f, 0.0f, 1.0f, 1.0f), color, half, radius);
    ++m_stats.widgets;
}

void Renderer::add_text(const std::string& text, const engine::ScreenRect& rect, const engine::Screen& screen,
                        int line_height, bool bold, engine::TextAlign align, engine::Color color) {
    if (text.empty() || line_height <= 0 || color.a <= 0.0f) return;
    const GpuTexture* texture =
        m_texts.get(text, line_height, bold, align, TextureSides::never_powers_of_two, m_frame);
    if (texture == nullptr) return;
    auto w = static_cast<float>(texture->width());
    auto h = static_cast<float>(texture->height());
    float x = align == engine::TextAlign::left    ? rect.x
              : align == engine::TextAlign::right ? rect.x + rect.width - w
                                                  : rect.x + (rect.width - w) * 0.5f;
    float y = rect.y + (rect.height - h) * 0.5f;
    // Whole pixels: a glyph image drawn between pixels comes out blurred.
    engine::ScreenRect placed{std::round(x), std::round(y), w, h};
    m_widget_quads->add(texture->id(), corners_of(placed, screen),
                 engine::vec4(0.0f, 0.0f, texture->extent_s(), texture->extent_t()), color);
    ++m_stats.widgets;
}

float Renderer::player_line_height(const engine::Text& text, float designed, const engine::ScreenRect& room, float scale) {
    if (!(scale > 1.0f) || text.text.empty()) return designed;
    const int line_height = static_cast<int>(std::lround(designed));
    float widest = 0.0f;
    int lines = 0;
    for (std::size_t start = 0; start <= text.text.size(); ++lines) {
        const std::size_t end = std::min(text.text.find('\n', start), text.text.size());
        const std::string_view line = std::string_view(text.text).substr(start, end - start);
        widest = std::max(widest, static_cast<float>(m_rasterizer.measure(line, line_height, text.bold)));
        start = end + 1;
    }
    return engine::fitted_line_height(designed, scale, engine::vec2(widest, designed * static_cast<float>(lines)),
                                      engine::vec2(room.width, room.height));
}

void Renderer::use_flat_quads() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    use_quad_program(glm::mat4(1.0f));
}

void Renderer::use_quad_program(const glm::mat4& view_projection) {
    const ShaderProgram& program = m_flat_program;
    program.use();
    glUniformMatrix4fv(program.uniform("u_view_projection"), 1, GL_FALSE, &view_projection[0][0]);
    glUniform1i(program.uniform("u_rounded"), 1);
    glUniform4f(program.uniform("u_color"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(program.uniform("u_coverage"), 1.0f);
}

void Renderer::make_widgets(engine::Scene& scene, const engine::Screen& screen, double real_seconds) {
    m_focused_field.reset();
    for (engine::Canvas* canvas : scene.widgets().canvases()) {
        if (canvas == nullptr || !canvas->enabled() || canvas->removed()) continue;
        engine::SceneObject& root = canvas->object();
        // A rehearsal draws what is hidden too (see draw_widget).
        if (!root.active_in_hierarchy() && !m_rehearsing) continue;
        draw_widget(scene, root, screen, 1.0f, real_seconds);
    }
    draw_pointer_cursor(screen);
}

void Renderer::draw_widgets() {
    use_flat_quads();
    m_widget_quads->flush(m_stats);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_widget(engine::Scene& scene, engine::SceneObject& object, const engine::Screen& screen, float fade,
                           double real_seconds) {
    // A rehearsal draws a hidden widget too, for the state its image is drawn in: the first
    // opening of a panel then finds the driver ready. Texts all share one state, which the
    // texts shown already bring; those of hidden widgets are made when they show.
    if (!m_rehearsing && !object.active_self()) return;
    const bool hidden = m_rehearsing && !object.active_in_hierarchy();
    const engine::WidgetSystem& widgets = scene.widgets();
    WidgetPlace place{widgets.screen_rect(object, screen), widgets.scale_for(object, screen), fade, {0, 0, 0, 0}};
    const WidgetState state = state_of(object);

    const auto* field = enabled<engine::TextField>(object);
    if (&object == widgets.focused(scene)) draw_key_focus(object, place, screen);
    else if (field != nullptr && field->focused && field->interactable) draw_focus_ring(object, place, screen);
    auto draw_image = [&](const auto* image) {
        if (image == nullptr) return;
        engine::Color color = tinted(image->color, state);
        color.a *= fade;
        add_rect(place.rect, screen, gpu_texture(image->texture, *m_whites.flat), color, image->corner_radius * place.scale);
        place.background = image->color;
    };
    draw_image(enabled<engine::Image>(object));

    const auto* toggle = enabled<engine::Toggle>(object);
    if (toggle != nullptr && toggle->is_on && object.find_child("Checkmark") == nullptr) draw_tick(place, screen);
    if (field != nullptr) draw_field(*field, place, screen, real_seconds);
    if (const auto* slider = enabled<engine::Slider>(object)) {
        engine::Color knob = tinted(slider->knob_color, state);
        knob.a *= fade;
        draw_slider(*slider, place, screen, knob);
    }
    if (const auto* text = enabled<engine::Text>(object); text != nullptr && !hidden) {
        engine::Color color = text->color;
        color.a *= fade;
        const float line_height =
            player_line_height(*text, text->font_size * place.scale, place.rect, scene.services().text_scale);
        add_text(text->text, place.rect, screen, static_cast<int>(std::lround(line_height)), text->bold, text->align, color);
    }

    // What cannot be used fades with everything on it, labels included. A toggle shows its
    // "Checkmark" child only while it is on.
    float child_fade = state == WidgetState::disabled ? fade * 0.7f : fade;
    for (engine::SceneObject* child : object.children()) {
        if (toggle != nullptr && !toggle->is_on && child->name() == "Checkmark") continue;
        draw_widget(scene, *child, screen, child_fade, real_seconds);
    }
}

void Renderer::draw_pointer_cursor(const engine::Screen& screen) {
    if (!m_pointer_cursor) return;
    // Light on dark and dark on light: a shadowed white ring with a dot reads on the sky, the
    // planets and the panels alike. Its size follows the screen as the interface does.
    const float unit = std::max(1.0f, static_cast<float>(screen.height) / 720.0f);
    const engine::vec2 at = *m_pointer_cursor;
    auto disc = [&](float radius, engine::Color color) {
        const float r = radius * unit;
        add_rect(engine::ScreenRect{at.x - r, at.y - r, 2.0f * r, 2.0f * r}, screen, m_whites.flat->id(), color, r);
    };
    disc(17.0f, engine::Color{0.0f, 0.0f, 0.0f, 0.45f});
    disc(15.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.95f});
    disc(11.0f, engine::Color{0.05f, 0.07f, 0.12f, 0.55f});
    disc(3.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.95f});
}

void Renderer::draw_focus_ring(const engine::SceneObject& object, const WidgetPlace& place,
                               const engine::Screen& screen) {
    const engine::ScreenRect& r = place.rect;
    float ring = std::max(2.0f, std::round(2.0f * place.scale));
    float radius = 0.0f;
    if (const auto* image = enabled<engine::Image>(object)) radius = image->corner_radius * place.scale;
    engine::ScreenRect around{r.x - ring, r.y - ring, r.width + 2.0f * ring, r.height + 2.0f * ring};
    add_rect(around, screen, m_whites.flat->id(), engine::Color{0.35f, 0.68f, 1.0f, place.fade}, radius + ring);
}

void Renderer::draw_key_focus(const engine::SceneObject& object, const WidgetPlace& place,
                              const engine::Screen& screen) {
    // A dark band around a bright one, drawn behind the widget: whatever the panel's tint, one
    // of them stands out from it at least 3.7 : 1 (amber on black is 13.9 : 1), and the ring is
    // thick enough to find at a glance across the room.
    const engine::ScreenRect& r = place.rect;
    const float unit = std::max(1.0f, place.scale);
    float radius = 0.0f;
    // A button's face is often its "Background" child: the ring follows its corners.
    const engine::SceneObject* face = object.find_child("Background");
    const auto* image = enabled<engine::Image>(object);
    if (image == nullptr && face != nullptr) image = enabled<engine::Image>(*face);
    if (image != nullptr) radius = image->corner_radius * place.scale;
    auto band = [&](float width, engine::Color color) {
        const float w = std::round(width * unit);
        add_rect(engine::ScreenRect{r.x - w, r.y - w, r.width + 2.0f * w, r.height + 2.0f * w}, screen, m_whites.flat->id(),
                 color, radius + w);
    };
    band(7.0f, engine::Color{0.0f, 0.0f, 0.0f, place.fade});
    band(4.5f, engine::Color{1.0f, 0.80f, 0.1f, place.fade});
}

void Renderer::draw_tick(const WidgetPlace& place, const engine::Screen& screen) {
    // A toggle without a check-mark child of its own gets a tick in its box: the whole
    // rectangle when it is square-ish, else a square at its left end.
    const engine::ScreenRect& r = place.rect;
    float box = std::min(r.width, r.height);
    engine::ScreenRect tick = r.width > r.height * 1.5f ? engine::ScreenRect{r.x, r.y, box, box} : r;
    engine::Color ink = place.background.a > 0.0f ? ink_on(place.background) : engine::Color{1, 1, 1, 1};
    ink.a *= place.fade;
    add_text("\xE2\x9C\x94", tick, screen, static_cast<int>(std::lround(box * 0.8f)), false, engine::TextAlign::center,
             ink);
}

void Renderer::draw_slider(const engine::Slider& slider, const WidgetPlace& place, const engine::Screen& screen,
                           engine::Color knob) {
    // A bar with the part up to the knob filled, and a round knob ringed in dark so that it
    // stands out from the fill and the panel alike.
    const engine::SliderTrack track = engine::SliderTrack::in(place.rect);
    const float bar = std::max(4.0f, std::round(place.rect.height * 0.22f));
    const float knob_x = track.x_at(slider.fraction());
    auto span = [&](float from, float to, engine::Color color) {
        color.a *= place.fade;
        add_rect(engine::ScreenRect{from - bar * 0.5f, track.centre_y - bar * 0.5f, to - from + bar, bar}, screen,
                 m_whites.flat->id(), color, bar * 0.5f);
    };
    span(track.start_x, track.end_x, slider.track_color);
    span(track.start_x, knob_x, slider.fill_color);
    const float radius = std::round(track.knob_radius * 0.8f);
    const float ring = std::max(2.0f, std::round(radius * 0.18f));
    auto disc = [&](float r, engine::Color color) {
        add_rect(engine::ScreenRect{knob_x - r, track.centre_y - r, 2.0f * r, 2.0f * r}, screen, m_whites.flat->id(), color, r);
    };
    disc(radius, engine::Color{0.02f, 0.03f, 0.06f, place.fade});
    disc(radius - ring, knob);
}

void Renderer::draw_field(const engine::TextField& field, const WidgetPlace& place, const engine::Screen& screen,
                          double real_seconds) {
    const engine::ScreenRect& r = place.rect;
    if (field.focused) m_focused_field = r;
    int line_height = static_cast<int>(std::lround(r.height * 0.55f));
    float padding = std::round(static_cast<float>(line_height) * 0.35f);
    engine::ScreenRect inner{r.x + padding, r.y, std::max(0.0f, r.width - 2.0f * padding), r.height};
    engine::Color ink = place.background.a > 0.0f ? ink_on(place.background) : engine::Color{1, 1, 1, 1};
    ink.a *= place.fade;
    bool show_placeholder = field.text.empty();
    auto text_width = static_cast<float>(show_placeholder ? 0 : m_rasterizer.measure(field.text, line_height, false));
    // A text longer than the field shows its end, where the caret is; the scissor keeps what
    // scrolled off from spilling over the neighbours.
    engine::ScreenRect placed = inner;
    if (text_width > inner.width) placed.x = inner.x + inner.width - text_width;
    placed.width = std::max(inner.width, text_width);
    m_widget_quads->clip_to(QuadBatch::Clip{
        static_cast<GLint>(r.x), static_cast<GLint>(static_cast<float>(screen.height) - r.y - r.height),
        static_cast<GLsizei>(std::max(0.0f, r.width)), static_cast<GLsizei>(std::max(0.0f, r.height))});
    if (show_placeholder) {
        engine::Color faint = ink;
        faint.a *= 0.45f;
        add_text(field.placeholder, placed, screen, line_height, false, engine::TextAlign::left, faint);
    } else {
        if (field.focused && field.text_selected) {
            // The whole text is selected: typing replaces it.
            const float band = std::round(static_cast<float>(line_height) * 1.2f);
            const engine::ScreenRect selection{placed.x - 2.0f, r.y + (r.height - band) * 0.5f, text_width + 4.0f, band};
            add_rect(selection, screen, 0, engine::Color{0.35f, 0.55f, 0.95f, 0.55f * place.fade}, 3.0f);
        }
        add_text(field.text, placed, screen, line_height, false, engine::TextAlign::left, ink);
    }
    bool caret_on = std::fmod(real_seconds, 1.0) < 0.55;
    if (field.focused && field.interactable && caret_on) {
        float caret_width = std::max(2.0f, std::round(2.0f * place.scale));
        float caret_height = std::round(static_cast<float>(line_height) * 1.1f);
        engine::ScreenRect caret{std::round(placed.x + text_width + 1.0f),
                                 std::round(r.y + (r.height - caret_height) * 0.5f), caret_width, caret_height};
        add_rect(caret, screen, m_whites.flat->id(), ink, 0.0f);
    }
    m_widget_quads->clip_to(std::nullopt);
}

}  // namespace backend::sdl
