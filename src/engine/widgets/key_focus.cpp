#include "engine/widgets/key_focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widget_system.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {
namespace {

template <class T>
const T* enabled_component(const SceneObject& object) {
    const T* c = object.find<T>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

bool pressable(const SceneObject& object) {
    if (const auto* b = enabled_component<Button>(object)) return b->interactable;
    if (const auto* t = enabled_component<Toggle>(object)) return t->interactable;
    if (const auto* f = enabled_component<TextField>(object)) return f->interactable;
    if (const auto* s = enabled_component<Slider>(object)) return s->interactable;
    return false;
}

bool pointer_only(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        if (enabled_component<PointerOnly>(*o) != nullptr) return true;
    return false;
}

bool can_take_focus(Scene& scene, const WidgetSystem& widgets, SceneObject& object) {
    if (!object.active_in_hierarchy() || !pressable(object) || pointer_only(object)) return false;
    const ScreenRect rect = widgets.screen_rect(object, scene.services().screen);
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    return WidgetSystem::receiver_of(widgets.hit(scene, rect.center())) == &object;
}

void collect(Scene& scene, const WidgetSystem& widgets, SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.active_self()) return;
    if (can_take_focus(scene, widgets, object)) out.push_back(&object);
    for (SceneObject* child : object.children())
        if (child->find<Canvas>() == nullptr) collect(scene, widgets, *child, out);  // a nested canvas is its own tree
}

bool typing_in(const SceneObject* object) {
    const TextField* field = object != nullptr ? enabled_component<TextField>(*object) : nullptr;
    return field != nullptr && field->focused;
}

vec2 direction_of(int dx, int dy) { return vec2(static_cast<float>(dx), static_cast<float>(dy)); }

}  // namespace

std::vector<SceneObject*> KeyFocus::candidates(Scene& scene, const WidgetSystem& widgets) {
    std::vector<SceneObject*> out;
    for (Canvas* canvas : widgets.canvases())
        if (!canvas->removed() && canvas->enabled() && canvas->object().active_in_hierarchy())
            collect(scene, widgets, canvas->object(), out);
    return out;
}

KeyFocus::FrameKeys KeyFocus::read_keys(const Input& input) {
    FrameKeys keys;
    // Shift+Tab arrives as "shift+tab", and from a keyboard also as the plain "tab" right after.
    bool twin_tab = false;
    for (const std::string& key : input.keys_pressed()) {
        Move m = Move::none;
        if (key == "shift+tab") {
            m = Move::previous;
            twin_tab = true;
        } else if (key == "tab") {
            if (std::exchange(twin_tab, false)) {
                keys.moves.push_back(key);
                continue;
            }
            m = Move::next;
        } else if (key == "left" || key == "shift+left") m = Move::left;
        else if (key == "right" || key == "shift+right") m = Move::right;
        else if (key == "up" || key == "shift+up") m = Move::up;
        else if (key == "down" || key == "shift+down") m = Move::down;
        else if (key == "return" || key == "enter" || key == "pad-south") {
            (key == "pad-south" ? keys.by_pad : keys.by_key) = true;
            keys.presses.push_back(key);
            continue;
        } else continue;
        if (keys.move == Move::none) {
            keys.move = m;  // one step a frame: a key held down repeats by frames
            keys.fine = key.starts_with("shift+");
        }
        keys.moves.push_back(key);
    }
    return keys;
}

SceneObject* KeyFocus::focused(Scene& scene) const { return m_shown ? scene.find(m_focused) : nullptr; }

bool KeyFocus::process(Scene& scene, WidgetSystem& widgets) {
    Input& input = scene.services().input;
    const FrameKeys keys = read_keys(input);
    const Move wanted = keys.move;
    const bool press = keys.by_key || keys.by_pad;

    SceneObject* current = focused(scene);
    if (current != nullptr && !can_take_focus(scene, widgets, *current)) current = nullptr;
    if (m_shown && current == nullptr) {
        // The focused widget went (its panel closed, another opened over it): the focus goes
        // on to the first widget of what is in front now.
        std::vector<SceneObject*> all = candidates(scene, widgets);
        focus(scene, widgets, all.empty() ? nullptr : all.front());
        current = focused(scene);
    }
    if (wanted == Move::none && !press) return false;
    if (candidates(scene, widgets).empty()) return false;  // the keys belong to the game here
    for (const std::string& key : keys.moves) input.take_key(key);

    if (wanted != Move::none) {
        if (current != nullptr && slide(*current, wanted, keys.fine)) return false;
        move(scene, widgets, wanted);
        return false;
    }
    // A field being typed in, whoever gave it the focus, ends its typing on "return" by itself.
    if (keys.by_key && typing_in(widgets.selected(scene))) return false;
    for (const std::string& key : keys.presses) input.take_key(key);
    if (current == nullptr) {
        // The south button of a controller that steers its pointer is that pointer's press.
        if (!keys.by_key) return false;
        // The first key only shows where the focus is.
        move(scene, widgets, Move::next);
        return false;
    }
    widgets.press_by_key(scene, *current);
    return keys.by_pad;
}

void KeyFocus::move(Scene& scene, WidgetSystem& widgets, Move move) {
    std::vector<SceneObject*> all = candidates(scene, widgets);
    if (all.empty()) return;
    SceneObject* current = focused(scene);
    auto at = std::find(all.begin(), all.end(), current);
    if (current == nullptr || at == all.end()) {
        focus(scene, widgets, move == Move::previous ? all.back() : all.front());
        return;
    }
    const auto index = static_cast<std::size_t>(at - all.begin());
    if (move == Move::next) return focus(scene, widgets, all[(index + 1) % all.size()]);
    if (move == Move::previous) return focus(scene, widgets, all[(index + all.size() - 1) % all.size()]);

    // The arrows go to the nearest widget that way, favouring the one straight ahead; at the
    // edge the focus stays.
    const vec2 way = move == Move::left    ? direction_of(-1, 0)
                     : move == Move::right ? direction_of(1, 0)
                     : move == Move::up    ? direction_of(0, -1)
                                           : direction_of(0, 1);
    const Screen& screen = scene.services().screen;
    const vec2 from = widgets.screen_rect(*current, screen).center();
    SceneObject* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (SceneObject* candidate : all) {
        const vec2 d = widgets.screen_rect(*candidate, screen).center() - from;
        const float ahead = glm::dot(d, way);
        if (candidate == current || ahead < 1.0f) continue;
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        const float score = ahead + 2.0f * aside;
        if (score < best_score) {
            best_score = score;
            best = candidate;
        }
    }
    if (best != nullptr) focus(scene, widgets, best);
}

bool KeyFocus::slide(SceneObject& object, Move move, bool fine) {
    auto* slider = object.find<Slider>();
    if (slider == nullptr || !slider->enabled() || (move != Move::left && move != Move::right)) return false;
    const float step = fine ? slider->fine_step : slider->step;
    if (slider->set_value(slider->value + (move == Move::left ? -step : step))) slider->commit();
    return true;  // at either end the focus stays on the slider
}

void KeyFocus::focus(Scene& scene, WidgetSystem& widgets, SceneObject* object) {
    m_shown = true;
    m_focused = object != nullptr ? object->id() : ObjectId{};
    // The focus is the selection too: a field takes the typing, a toggle shows as selected.
    if (object != nullptr) widgets.select(scene, object);
}

}  // namespace engine
