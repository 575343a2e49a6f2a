/*
 * Changes the widgets' state when WidgetSystem or game code asks for it, runs the actions bound to
 * those changes, and writes the widgets' fields out as JSON. A slider drag comes in through
 * set_fraction, which maps the place to a value for set_value, and ends in commit. Toggles and
 * sliders store their new state before their own actions run, and do nothing when it would not
 * change. Typed text is decoded one code point at a time before it joins a field, and backspace
 * uses the same decoder to find where the last one starts.
 */
#include "engine/widgets/widgets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {
namespace {

Json to_json_pair(vec2 v) { return Json::array({v.x, v.y}); }

std::string_view align_name(TextAlign align) {
    switch (align) {
        case TextAlign::left: return "left";
        case TextAlign::right: return "right";
        case TextAlign::center: break;
    }
    return "center";
}

void dump_rectangle(Json& out, Color color, const TexturePtr& texture, bool raycast_target, float corner_radius) {
    out["color"] = to_html_color(color);
    out["texture"] = texture ? texture->name : std::string();
    out["raycast_target"] = raycast_target;
    out["corner_radius"] = corner_radius;
}

// Runs a copy of the list: an action may rebind the list it came from, or destroy its object.
template <class... Args>
void run_all(std::vector<std::function<void(Args...)>> actions, Args... args) {
    // Calling an empty std::function throws, so unset entries are passed over.
    for (const auto& action : actions)
        if (action) action(args...);
}

// Continuation bytes carry 10 in their top two bits, which the mask 0xC0 leaves as 0x80.
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};

// Decodes one well-formed UTF-8 sequence at the start of `text`; nothing for a malformed one
// (stray continuation byte, truncated, overlong, surrogate or beyond U+10FFFF).
std::optional<CodePoint> decode(std::string_view text) {
    // The text must not be empty; both callers check that first.
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length;
    char32_t value;
    if (lead < 0x80) return CodePoint{lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!is_continuation(byte)) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts as 3, and 3 * 64 + 0x29 gives U+00E9.
        value = (value << 6) | (byte & 0x3F);
    }
    // Indexed by sequence length, to refuse overlong forms: C0 80 decodes to 0 with length 2,
    // below 0x80. The entry at index 0 only fills the place.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return CodePoint{value, length};
}

// Line breaks, tabs, delete and U+0080 to U+009F count as controls, so typing cannot put them in a
// field.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Counts the bytes that start a code point, without decoding: the two bytes of U+00E9 count as
// one.
std::size_t code_point_count(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(static_cast<unsigned char>(c)); }));
}

// The toggles that share this one's group: on its siblings (root objects for a root toggle).
std::vector<Toggle*> group_members(const Toggle& toggle) {
    std::vector<Toggle*> out;
    const SceneObject& self = toggle.object();
    auto consider = [&](const SceneObject* sibling) {
        // Looks through the whole component list, so another toggle of the group on the same
        // object counts too. Disabled toggles and those on inactive objects are included.
        for (const auto& c : sibling->components())
            if (auto* other = dynamic_cast<Toggle*>(c.get()); other && other != &toggle && !other->removed() &&
                                                              other->group == toggle.group)
                out.push_back(other);
    };
    if (const SceneObject* parent = self.parent()) {
        for (const SceneObject* sibling : parent->children()) consider(sibling);
    } else {
        for (const SceneObject* root : self.scene().objects())
            if (root->parent() == nullptr) consider(root);
    }
    return out;
}

}  // namespace

std::string to_html_color(Color color) {
    auto channel = [](float v) {
        // NaN becomes 0 before the clamp, which would let it through. A channel of 0.5 gives
        // 127.5, rounded to 128 and written as 80.
        return static_cast<unsigned>(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
    };
    // Holds "#", eight hex digits and the closing zero; the clamp in channel keeps each number to
    // two digits.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    return text;
}

// --- Canvas ------------------------------------------------------------------------------------

Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other),
      reference_width(other.reference_width),
      reference_height(other.reference_height),
      sort_order(other.sort_order) {}

void Canvas::on_create() {
    // The copy constructor leaves m_registered out, so a copied canvas registers itself here
    // instead of passing for registered.
    if (m_registered) return;
    scene().widgets().add_canvas(*this);
    m_registered = true;
}

Canvas::~Canvas() {
    // The scene frees its objects while its widget system still exists.
    if (m_registered) scene().widgets().remove_canvas(*this);
}

void Canvas::dump_fields(Json& out) const {
    out["reference_width"] = reference_width;
    out["reference_height"] = reference_height;
    out["sort_order"] = sort_order;
}

// --- RectLayout --------------------------------------------------------------------------------

vec3 RectLayout::anchored_position() const { return object().local_position(); }

// The object's local position is the only store of the anchored position. The layout reads it from
// there, so moving the object moves the widget.
void RectLayout::set_anchored_position(vec3 position) { object().set_local_position(position); }

void RectLayout::dump_fields(Json& out) const {
    out["anchor_min"] = to_json_pair(anchor_min);
    out["anchor_max"] = to_json_pair(anchor_max);
    out["pivot"] = to_json_pair(pivot);
    out["size"] = to_json_pair(size);
    vec3 p = anchored_position();
    out["anchored_position"] = Json::array({p.x, p.y, p.z});
}

// --- graphics ----------------------------------------------------------------------------------

void Image::dump_fields(Json& out) const { dump_rectangle(out, color, texture, raycast_target, corner_radius); }

void Text::dump_fields(Json& out) const {
    out["text"] = text;
    out["color"] = to_html_color(color);
    out["font_size"] = font_size;
    out["align"] = std::string(align_name(align));
    out["bold"] = bold;
    out["raycast_target"] = raycast_target;
}

// --- Button ------------------------------------------------------------------------------------

void Button::click() {
    // Both lists are joined before the first action runs, on_click ahead of m_bound, so an action
    // that changes either one affects the next click, not this one.
    std::vector<Action> actions = on_click;
    actions.insert(actions.end(), m_bound.begin(), m_bound.end());
    run_all(std::move(actions));
}

void Button::dump_fields(Json& out) const {
    out["interactable"] = interactable;
    out["hovered"] = hovered;
    out["pressed"] = pressed;
}

// --- Toggle ------------------------------------------------------------------------------------

void Toggle::set_on(bool on) {
    // Ends the call when nothing changes. Turning a toggle on switches the rest of its group off
    // first, so their on_changed actions run before its own and already see it on. The nested
    // calls pass false and so do not search the group again.
    if (on == is_on) return;
    is_on = on;
    if (on && !group.empty())
        for (Toggle* other : group_members(*this)) other->set_on(false);
    run_all(on_changed);
}

void Toggle::dump_fields(Json& out) const {
    out["interactable"] = interactable;
    out["is_on"] = is_on;
    out["group"] = group;
    out["selected"] = selected;
    out["hovered"] = hovered;
}

// --- Slider ------------------------------------------------------------------------------------

bool Slider::set_value(float wanted) {
    // min_value may be the larger one; std::clamp needs its bounds in order.
    const float low = std::min(min_value, max_value);
    const float high = std::max(min_value, max_value);
    // NaN would pass through the clamp and differ from every stored value, so it becomes the low
    // end.
    float next = std::clamp(std::isnan(wanted) ? low : wanted, low, high);
    // Rounding can leave the range, hence the second clamp: from 0.5 to 3.5, a wanted 3.5 rounds
    // to 4 and comes back to 3.
    if (whole_numbers) next = std::clamp(std::round(next), std::ceil(low), std::floor(high));
    if (next == value) return false;
    value = next;
    run_all(on_changed, next);
    return true;
}

float Slider::fraction() const {
    const float span = max_value - min_value;
    // Holds for a reversed range too: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25. A range
    // without length gives 0 instead of dividing by zero.
    return span != 0.0f ? std::clamp((value - min_value) / span, 0.0f, 1.0f) : 0.0f;
}

bool Slider::set_fraction(float place) {
    // The reverse of fraction: place 0.25 from 10 to 0 gives 7.5. A NaN place counts as the
    // min_value end.
    return set_value(min_value + std::clamp(std::isnan(place) ? 0.0f : place, 0.0f, 1.0f) * (max_value - min_value));
}

// Does not check for a change: a drag that ends where it began still runs these actions.
void Slider::commit() { run_all(on_committed); }

void Slider::dump_fields(Json& out) const {
    out["interactable"] = interactable;
    out["min_value"] = min_value;
    out["max_value"] = max_value;
    out["value"] = value;
    out["whole_numbers"] = whole_numbers;
    out["hovered"] = hovered;
    out["dragging"] = dragging;
}

// --- TextField ---------------------------------------------------------------------------------

void TextField::type(std::string_view utf8) {
    // Typing is also routed in frames with keys but no text; without this return, such a key would
    // clear a selected text.
    if (utf8.empty()) return;
    if (std::exchange(text_selected, false)) text.clear();
    std::size_t count = code_point_count(text);
    while (!utf8.empty()) {
        std::optional<CodePoint> next = decode(utf8);
        if (!next) {
            utf8.remove_prefix(1);  // a malformed byte is dropped, the rest still counts
            continue;
        }
        std::string_view bytes = utf8.substr(0, next->length);
        utf8.remove_prefix(next->length);
        if (is_control(next->value)) continue;
        // A limit of 0 means no limit. Text already over the limit is not cut; it only takes no
        // more.
        if (character_limit != 0 && count >= character_limit) break;
        text.append(bytes);
        ++count;
    }
}

void TextField::backspace() {
    // With the whole text selected, one backspace empties the field and the next line returns.
    if (std::exchange(text_selected, false)) text.clear();
    if (text.empty()) return;
    // The last code point starts at most three continuation bytes back; a malformed tail (set by
    // code, never typed) loses one byte at a time.
    std::size_t start = text.size() - 1;
    for (int steps = 0; start > 0 && steps < 3 && is_continuation(static_cast<unsigned char>(text[start])); ++steps)
        --start;
    std::optional<CodePoint> last = decode(std::string_view(text).substr(start));
    // The decoded code point must end exactly at the end of the text. For "a" followed by a stray
    // continuation byte, the step back reaches "a", whose length 1 falls short, so only the stray
    // byte goes.
    if (last && start + last->length == text.size()) text.resize(start);
    else text.pop_back();
}

void TextField::dump_fields(Json& out) const {
    out["text"] = text;
    out["placeholder"] = placeholder;
    out["character_limit"] = static_cast<std::uint64_t>(character_limit);
    out["interactable"] = interactable;
    out["focused"] = focused;
}

}  // namespace engine
