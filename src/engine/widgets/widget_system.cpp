#include "engine/widgets/widget_system.hpp"

#include <algorithm>
#include <utility>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/slider_track.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {
namespace {

struct WidgetTraits {
    bool takes_pointer = false;
    bool canvas = false;
};

WidgetTraits traits_of(const SceneObject& object) {
    WidgetTraits t;
    for (const auto& c : object.components()) {
        if (c->removed()) continue;
        const Component* p = c.get();
        if (dynamic_cast<const Canvas*>(p)) t.canvas = true;
        if (!c->enabled()) continue;
        if (dynamic_cast<const Button*>(p) || dynamic_cast<const Toggle*>(p) || dynamic_cast<const TextField*>(p) ||
            dynamic_cast<const Slider*>(p))
            t.takes_pointer = true;
        else if (auto* image = dynamic_cast<const Image*>(p)) t.takes_pointer |= image->raycast_target;
        else if (auto* text = dynamic_cast<const Text*>(p)) t.takes_pointer |= text->raycast_target;
    }
    return t;
}

template <class T>
T* enabled_component(SceneObject* object) {
    if (object == nullptr) return nullptr;
    T* c = object->find<T>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

bool has_selectable(const SceneObject& object) {
    return object.find<Button>() || object.find<Toggle>() || object.find<TextField>() || object.find<Slider>();
}

// A receiver whose selectable is switched off for the pointer: it is neither selected nor clicked.
bool is_interactable(SceneObject& object) {
    if (auto* b = enabled_component<Button>(&object); b && !b->interactable) return false;
    if (auto* t = enabled_component<Toggle>(&object); t && !t->interactable) return false;
    if (auto* f = enabled_component<TextField>(&object); f && !f->interactable) return false;
    if (auto* s = enabled_component<Slider>(&object); s && !s->interactable) return false;
    return true;
}

// Handlers may add components to the receiver, switch it off or destroy it: look it up again
// for every component instead of holding on to its list.
void notify(Scene& scene, ObjectId id, PointerEvent event) {
    for (std::size_t i = 0;; ++i) {
        SceneObject* object = scene.find(id);
        if (object == nullptr || !object->active_in_hierarchy() || i >= object->components().size()) return;
        Component* c = object->components()[i].get();
        if (!c->removed() && c->enabled()) c->on_pointer(event);
    }
}

void set_hovered(Scene& scene, ObjectId id, bool hovered) {
    SceneObject* object = scene.find(id);
    if (object == nullptr) return;
    if (auto* b = object->find<Button>()) b->hovered = hovered;
    if (auto* t = object->find<Toggle>()) t->hovered = hovered;
    if (auto* s = object->find<Slider>()) s->hovered = hovered;
}

void end_edit(TextField& field) {
    field.focused = false;
    field.text_selected = false;
    std::vector<Action> actions = field.on_end_edit;
    for (const Action& action : actions)
        if (action) action();
}

ScreenRect to_screen(vec2 canvas_min, vec2 canvas_max, float pixels_per_unit, int screen_height) {
    return ScreenRect{canvas_min.x * pixels_per_unit,
                      static_cast<float>(screen_height) - canvas_max.y * pixels_per_unit,
                      (canvas_max.x - canvas_min.x) * pixels_per_unit,
                      (canvas_max.y - canvas_min.y) * pixels_per_unit};
}

}  // namespace

// --- canvases ----------------------------------------------------------------------------------

void WidgetSystem::add_canvas(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) m_canvases.push_back(&canvas);
}

void WidgetSystem::remove_canvas(Canvas& canvas) { std::erase(m_canvases, &canvas); }

std::vector<Canvas*> WidgetSystem::canvases() const {
    std::vector<Canvas*> out = m_canvases;
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

// --- layout ------------------------------------------------------------------------------------

void WidgetSystem::compute(LayoutNode& node, const LayoutNode* parent_node, const Screen& screen) {
    const LayoutInputs& in = node.inputs;
    node.under_canvas = false;
    node.pixels_per_unit = 1.0f;
    node.frame = Frame{};
    node.rect = ScreenRect{};

    if (in.canvas != nullptr) {
        // The reference canvas fits the screen whole: its height fills the screen's height, and
        // on a screen narrower than the reference its width fills the screen's width instead, so
        // that nothing laid out on it leaves the screen. The other way gets the extra room.
        float k = in.reference_height > 0.0f && screen.height > 0
                      ? static_cast<float>(screen.height) / in.reference_height
                      : 1.0f;
        if (in.reference_width > 0.0f && screen.width > 0)
            k = std::min(k, static_cast<float>(screen.width) / in.reference_width);
        node.under_canvas = true;
        node.pixels_per_unit = k;
        node.frame.max = vec2(static_cast<float>(screen.width) / k, static_cast<float>(screen.height) / k);
    } else if (parent_node != nullptr && parent_node->under_canvas) {
        const Frame& p = parent_node->frame;
        node.under_canvas = true;
        node.pixels_per_unit = parent_node->pixels_per_unit;
        if (in.layout == nullptr) {
            node.frame = p;
        } else {
            vec2 span = p.max - p.min;
            vec2 anchor_low = p.min + in.anchor_min * span;
            vec2 anchor_high = p.min + in.anchor_max * span;
            vec2 size = (anchor_high - anchor_low) + in.size;
            // The anchored position is the pivot's offset from the point between the anchors
            // that the pivot picks out.
            vec2 pivot_at = anchor_low + (anchor_high - anchor_low) * in.pivot + in.position;
            node.frame.origin = p.origin + p.scale * pivot_at;
            node.frame.scale = p.scale * in.scale;
            node.frame.min = -in.pivot * size;
            node.frame.max = (vec2(1.0f) - in.pivot) * size;
        }
    }
    if (node.under_canvas) {
        vec2 a = node.frame.origin + node.frame.scale * node.frame.min;
        vec2 b = node.frame.origin + node.frame.scale * node.frame.max;
        node.rect = to_screen(glm::min(a, b), glm::max(a, b), node.pixels_per_unit, screen.height);
    }
}

const WidgetSystem::LayoutNode& WidgetSystem::layout_node(const SceneObject& object, const Screen& screen) const {
    // References into an unordered_map survive rehashing, so the recursion below may insert.
    LayoutNode& node = m_layout[object.id()];

    // The cached component pointers are safe to read while no component of the object was freed
    // (the epoch) or added (the count).
    LayoutInputs in;
    bool same_components = node.version != 0 && node.component_epoch == object.component_epoch() &&
                           node.component_count == object.components().size() &&
                           !(node.inputs.layout && node.inputs.layout->removed()) &&
                           !(node.inputs.canvas && node.inputs.canvas->removed());
    if (same_components) {
        in.layout = node.inputs.layout;
        in.canvas = node.inputs.canvas;
    } else {
        in.layout = object.find<RectLayout>();
        in.canvas = object.find<Canvas>();
    }
    const LayoutNode* parent_node = nullptr;
    if (in.canvas != nullptr) {
        in.screen_width = screen.width;
        in.screen_height = screen.height;
        in.reference_height = in.canvas->reference_height;
        in.reference_width = in.canvas->reference_width;
    } else if (const SceneObject* parent = object.parent()) {
        parent_node = &layout_node(*parent, screen);
        in.parent = parent->id();
        in.parent_version = parent_node->version;
        in.screen_height = screen.height;
    }
    if (in.layout != nullptr) {
        in.anchor_min = in.layout->anchor_min;
        in.anchor_max = in.layout->anchor_max;
        in.pivot = in.layout->pivot;
        in.size = in.layout->size;
    }
    in.position = vec2(object.local_position());
    in.scale = vec2(object.local_scale());
    if (node.version != 0 && in == node.inputs) return node;

    node.inputs = in;
    node.component_epoch = object.component_epoch();
    node.component_count = object.components().size();
    node.version = m_next_version++;
    compute(node, parent_node, screen);
    return node;
}

ScreenRect WidgetSystem::screen_rect(const SceneObject& widget, const Screen& screen) const {
    return layout_node(widget, screen).rect;
}

float WidgetSystem::scale_for(const SceneObject& widget, const Screen& screen) const {
    return layout_node(widget, screen).pixels_per_unit;
}

// --- hit testing -------------------------------------------------------------------------------

SceneObject* WidgetSystem::hit_below(SceneObject& object, vec2 point, const Screen& screen) const {
    if (!object.active_self()) return nullptr;
    // Reverse drawing order: later siblings first, children before their parent.
    const std::vector<SceneObject*>& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->find<Canvas>() != nullptr) continue;  // a nested canvas is hit as a tree of its own
        if (SceneObject* found = hit_below(**it, point, screen)) return found;
    }
    if (traits_of(object).takes_pointer && screen_rect(object, screen).contains(point)) return &object;
    return nullptr;
}

SceneObject* WidgetSystem::hit(Scene& scene, vec2 screen_point) const {
    const Screen& screen = scene.services().screen;
    std::vector<Canvas*> order = canvases();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.removed() || !canvas.enabled() || !canvas.object().active_in_hierarchy()) continue;
        if (SceneObject* found = hit_below(canvas.object(), screen_point, screen)) return found;
    }
    return nullptr;
}

SceneObject* WidgetSystem::receiver_of(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
        if (has_selectable(*o)) return o;
        if (traits_of(*o).canvas) break;
    }
    return hit;
}

// --- selection ---------------------------------------------------------------------------------

SceneObject* WidgetSystem::selected(Scene& scene) const { return scene.find(m_selected); }

SceneObject* WidgetSystem::hovered(Scene& scene) const { return scene.find(m_hovered); }

SceneObject* WidgetSystem::pressed(Scene& scene) const { return scene.find(m_pressed); }

void WidgetSystem::select(Scene& scene, SceneObject* object) {
    ObjectId id = object != nullptr ? object->id() : ObjectId{};
    if (id == m_selected) return;
    SceneObject* old = scene.find(m_selected);
    m_selected = id;
    if (old != nullptr)
        if (auto* toggle = old->find<Toggle>()) toggle->selected = false;
    // One field has the focus at a time, whoever gave it.
    std::vector<TextField*> losing;
    for (Canvas* canvas : m_canvases)
        for (TextField* field : canvas->object().find_in_children<TextField>(true))
            if (field->focused && &field->object() != object) losing.push_back(field);
    for (TextField* field : losing)
        if (field->focused) end_edit(*field);  // a nested canvas lists its fields twice

    object = scene.find(id);  // an end-of-edit action may have moved on, but cannot free it
    if (object == nullptr || m_selected != id) return;
    if (auto* toggle = object->find<Toggle>()) toggle->selected = true;
    if (auto* field = enabled_component<TextField>(object); field && field->interactable) field->focused = true;
    notify(scene, id, PointerEvent::select);
}

// --- the frame ---------------------------------------------------------------------------------

void WidgetSystem::process(Scene& scene) {
    // Freed objects leave the layout cache here, so that it holds no more than a frame's garbage.
    std::erase_if(m_layout, [&](const auto& entry) { return scene.find(entry.first) == nullptr; });

    const Input& input = scene.services().input;
    const vec2 point = input.pointer_position();
    m_pointer_over_widget = false;
    // With a press and a release in one frame, a pointer still held means that an earlier press
    // ended first and a new one began; otherwise the press came first (a tap, a scripted click).
    const bool release_first = input.pointer_pressed() && input.pointer_released() && input.pointer_held();

    // A controller's south button is a pointer press as well as a key: while the focus shows,
    // the key presses the focused widget and the pointer's press is left out.
    const bool pressed_by_key = m_key_focus.process(scene, *this);
    update_hover(scene, point);
    if (release_first) release(scene, point);
    if (input.pointer_pressed() && !pressed_by_key) press(scene, point);
    if (input.pointer_released() && !release_first) release(scene, point);
    if (input.pointer_held()) drag_slider(scene, m_pressed, point);

    // The pressed look shows while the pointer stays over the button it went down on.
    if (auto* button = enabled_component<Button>(scene.find(m_pressed)))
        button->pressed = button->interactable && m_pressed == m_hovered;

    route_typing(scene);
}

void WidgetSystem::update_hover(Scene& scene, vec2 point) {
    SceneObject* now = receiver_of(hit(scene, point));
    ObjectId id = now != nullptr ? now->id() : ObjectId{};
    if (id == m_hovered) return;
    ObjectId old = std::exchange(m_hovered, id);
    set_hovered(scene, old, false);
    notify(scene, old, PointerEvent::exit);
    set_hovered(scene, id, true);
    notify(scene, id, PointerEvent::enter);
}

void WidgetSystem::press(Scene& scene, vec2 point) {
    m_key_focus.hide();  // the pointer's players see no focus of the keys
    SceneObject* hit_object = hit(scene, point);
    m_pointer_over_widget = hit_object != nullptr;
    SceneObject* target = receiver_of(hit_object);
    if (target == nullptr) {
        m_pressed = {};
        select(scene, nullptr);  // pressing outside every widget takes the focus away
        return;
    }
    const ObjectId id = target->id();
    m_pressed = id;
    notify(scene, id, PointerEvent::down);
    target = scene.find(id);
    if (target == nullptr || !target->active_in_hierarchy()) return;
    if (!is_interactable(*target)) {
        select(scene, nullptr);
        return;
    }
    select(scene, target);
    drag_slider(scene, id, point);
    // A field whose editing ended with "return" stays selected; pressing it again resumes typing.
    if (auto* field = enabled_component<TextField>(scene.find(id)); field && m_selected == id) {
        field->focused = true;
        // A press selects the whole text, so that typing replaces a default name at once.
        field->text_selected = !field->text.empty();
    }
}

void WidgetSystem::release(Scene& scene, vec2 point) {
    const ObjectId id = std::exchange(m_pressed, ObjectId{});
    if (!id) return;
    if (SceneObject* object = scene.find(id))
        if (auto* button = object->find<Button>()) button->pressed = false;
    end_slider_drag(scene, id, point);
    notify(scene, id, PointerEvent::up);
    // A click needs the release over the widget the press went down on.
    SceneObject* now = receiver_of(hit(scene, point));
    if (now == nullptr || now->id() != id) return;
    click(scene, id);
}

Slider* WidgetSystem::slider_held(Scene& scene, ObjectId id) const {
    SceneObject* object = scene.find(id);
    auto* slider = enabled_component<Slider>(object);
    if (slider == nullptr || !slider->interactable || !object->active_in_hierarchy()) return nullptr;
    return slider;
}

void WidgetSystem::drag_slider(Scene& scene, ObjectId id, vec2 point) {
    Slider* slider = slider_held(scene, id);
    if (slider == nullptr) return;
    slider->dragging = true;
    // Only the way along the track counts: the drag may stray above or below it.
    slider->set_fraction(SliderTrack::in(screen_rect(slider->object(), scene.services().screen)).place_at(point.x));
}

void WidgetSystem::end_slider_drag(Scene& scene, ObjectId id, vec2 point) {
    drag_slider(scene, id, point);  // the knob stays where the pointer was let go
    Slider* slider = slider_held(scene, id);
    if (slider == nullptr || !slider->dragging) return;
    slider->dragging = false;
    slider->commit();
}

void WidgetSystem::press_by_key(Scene& scene, SceneObject& widget) {
    if (!widget.active_in_hierarchy() || !is_interactable(widget)) return;
    const ObjectId id = widget.id();
    select(scene, &widget);
    click(scene, id);
}

void WidgetSystem::click(Scene& scene, ObjectId id) {
    notify(scene, id, PointerEvent::click);
    if (auto* button = enabled_component<Button>(scene.find(id)); button && button->interactable) button->click();
    if (auto* toggle = enabled_component<Toggle>(scene.find(id)); toggle && toggle->interactable) {
        // A toggle of a group works like a radio button: pressing the one that is on keeps it on.
        if (!(toggle->is_on && !toggle->group.empty())) toggle->set_on(!toggle->is_on);
    }
}

void WidgetSystem::route_typing(Scene& scene) {
    Input& input = scene.services().input;
    if (input.text_typed().empty() && input.keys_pressed().empty()) return;
    auto accepts = [](TextField* f) {
        return f != nullptr && f->focused && f->interactable && f->enabled() && f->object().active_in_hierarchy();
    };
    TextField* field = nullptr;
    if (SceneObject* selected_object = scene.find(m_selected)) field = selected_object->find<TextField>();
    if (!accepts(field)) {
        // Code may give a field the focus without selecting it.
        field = nullptr;
        for (Canvas* canvas : canvases())
            for (TextField* candidate : canvas->object().find_in_children<TextField>())
                if (field == nullptr && accepts(candidate)) field = candidate;
    }
    if (field == nullptr) return;
    // The order of text and keys within a frame is not kept: text goes in first.
    field->type(input.text_typed());
    bool escaped = false;
    for (const std::string& key : input.keys_pressed()) {
        if (key == "backspace") {
            field->backspace();
        } else if (key == "return") {
            end_edit(*field);
            break;
        } else if (key == "escape") {
            escaped = true;
            break;
        }
    }
    if (escaped) {
        // Escape in a field only ends the typing: the screen behind does not see it.
        input.take_key("escape");
        end_edit(*field);
    }
}

}  // namespace engine
