/*
 * Turns script text into a list of input events and plays single events into a scene. Loading
 * reads a bounded file and hands its text to the parser, which cuts it into lines and passes each
 * one down through frame number, event word and arguments, filling one ScriptEvent on the way.
 * Parsing works on views into the caller's text, and the first bad line ends it with a message
 * that carries file and line. Applying an event is a separate step that keeps no state here and
 * acts through the scene's input.
 */
#include "engine/runtime/script.hpp"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

// A carriage return counts as a blank because load opens the file in binary, so lines ending in
// CRLF still carry it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, without its leading blanks.
std::string_view next_word(std::string_view& rest) {
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !is_space(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    // Trailing blanks go too, so an empty rest means that no words are left, which read_point
    // relies on.
    rest = trim(rest.substr(end));
    return word;
}

// Accepts a word only if all of it is one finite number: "12.5" gives 12.5, while "12px", "inf"
// and an empty word give nothing.
std::optional<float> read_float(std::string_view word) {
    if (word.empty()) return std::nullopt;
    float value = 0.0f;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
#else
    // A standard library without from_chars for floats (the browser build's): strtof reads the
    // same decimal forms in the C locale, which the game never changes. Its extra forms (a sign
    // "+", hexadecimal) are refused as from_chars refuses them.
    if (word.front() == '+' || word.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtof needs a terminating zero, which a view into the middle of a line does not have.
    const std::string text(word);
    char* end = nullptr;
    // strtof leaves errno alone on success, so an older error would make a good number look out of
    // range.
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
#endif
    return value;
}

// Well-formed UTF-8 only: the text goes into text fields and the dump as it is.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size()) return false;
        // The mask keeps the payload bits of the lead byte: for C3 A9 the length is 2, 0xC3 & 0x1F
        // is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not text.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach, so it is refused.
        if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

struct ActionName {
    std::string_view word;
    ScriptAction action;
};
// "touch" stands here as touch_down only until read_touch has seen the phase; touch_move and
// touch_up therefore have no word of their own.
constexpr ActionName action_names[] = {
    {"down", ScriptAction::down},
    {"move", ScriptAction::move},
    {"up", ScriptAction::up},
    {"field-down", ScriptAction::field_down},
    {"field-move", ScriptAction::field_move},
    {"field-up", ScriptAction::field_up},
    {"click", ScriptAction::click},
    {"key", ScriptAction::key},
    {"text", ScriptAction::text},
    {"touch", ScriptAction::touch_down},
    {"quit", ScriptAction::quit},
};
// Shown in messages only; it repeats the words of action_names by hand, so a new event has to be
// added to both.
constexpr std::string_view action_list =
    "down, move, up, field-down, field-move, field-up, click, key, text, touch or quit";

std::string quoted(std::string_view s) {
    std::string out(1, '"');
    out += s;
    out += '"';
    return out;
}

// Reads two numbers and nothing more; `what` says what they are for the message.
Status read_point(std::string_view args, std::string_view word, std::string_view what, vec2& point) {
    std::string_view rest = args;
    // Each call moves rest on, so the two reads must stay separate statements in this order; args
    // stays whole for the message.
    std::optional<float> a = read_float(next_word(rest));
    std::optional<float> b = read_float(next_word(rest));
    if (!a || !b || !rest.empty())
        return failure(quoted(word) + " expects " + std::string(what) + ", got " + quoted(args));
    point = vec2(*a, *b);
    return success();
}

Status read_touch(std::string_view args, ScriptEvent& event) {
    std::string_view rest = args;
    std::string_view id_word = next_word(rest);
    std::string_view phase = next_word(rest);
    int id = -1;
    auto [end, error] = std::from_chars(id_word.data(), id_word.data() + id_word.size(), id);
    // from_chars takes a minus sign for an int, hence the test for 0 or more; the end test refuses
    // "1a".
    bool id_ok = error == std::errc() && end == id_word.data() + id_word.size() && !id_word.empty() && id >= 0;
    if (!id_ok || (phase != "down" && phase != "move" && phase != "up"))
        return failure("\"touch\" expects ID down|move|up X Y (ID a whole number of 0 or more), got " + quoted(args));
    event.touch_id = id;
    event.action = phase == "down" ? ScriptAction::touch_down
                   : phase == "move" ? ScriptAction::touch_move
                                     : ScriptAction::touch_up;
    // After the ID and the phase only the coordinates are left in rest: "0 move 40 50" leaves "40
    // 50".
    return read_point(rest, "touch", "ID down|move|up X Y (screen pixels)", event.point);
}

// The arguments after the event word, by event.
Status read_arguments(std::string_view word, std::string_view args, ScriptEvent& event) {
    // Cases that return have read everything; key, click and text break out to share the UTF-8
    // check and the copy below.
    switch (event.action) {
        case ScriptAction::down:
        case ScriptAction::move:
        case ScriptAction::up: return read_point(args, word, "X Y (screen pixels)", event.point);
        case ScriptAction::field_down:
        case ScriptAction::field_move:
        case ScriptAction::field_up: return read_point(args, word, "X Z (a point of the field)", event.point);
        case ScriptAction::touch_down:
        case ScriptAction::touch_move:
        case ScriptAction::touch_up: return read_touch(args, event);
        case ScriptAction::quit:
            if (!args.empty()) return failure("\"quit\" takes nothing, got " + quoted(args));
            return success();
        case ScriptAction::key:
            if (args.empty() || std::any_of(args.begin(), args.end(), is_space))
                return failure("\"key\" expects one key name (like escape or [+]), got " + quoted(args));
            break;
        case ScriptAction::click:
            if (args.empty()) return failure("\"click\" expects the scene path of a widget (like Canvas/Button/Label)");
            break;
        case ScriptAction::text:
            if (args.empty()) return failure("\"text\" expects the text to type");
            break;
    }
    if (!valid_utf8(args)) return failure(quoted(word) + " expects UTF-8 text; the line has bytes that are not");
    event.text = std::string(args);
    return success();
}

// One line that is not blank or a comment.
Status read_line(std::string_view line, ScriptEvent& event) {
    std::string_view rest = line;
    std::string_view frame_word = next_word(rest);
    std::uint64_t frame = 0;
    // Reading into an unsigned type refuses a minus sign, and a number too large for 64 bits comes
    // back as an error.
    auto [end, error] = std::from_chars(frame_word.data(), frame_word.data() + frame_word.size(), frame);
    if (error != std::errc() || end != frame_word.data() + frame_word.size() || frame == 0)
        return failure("expected a frame number of 1 or more at the start of the line, got " + quoted(frame_word));
    event.frame = frame;
    std::string_view word = next_word(rest);
    if (word.empty()) return failure("expected an event after the frame number: " + std::string(action_list));
    auto named = std::find_if(std::begin(action_names), std::end(action_names),
                              [&](const ActionName& a) { return a.word == word; });
    if (named == std::end(action_names))
        return failure("unknown event " + quoted(word) + "; expected " + std::string(action_list));
    event.action = named->action;
    return read_arguments(word, rest, event);
}

// A "#" opens a comment at the start of a line or after a blank only, so that a widget path may
// hold one (the colour buttons are named "#RRGGBB").
std::string_view without_comment(std::string_view line) {
    // For "3 click A/#FF0000 # red" the first # follows a slash and stays; the second follows a
    // blank and cuts the line there.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || is_space(line[i - 1]))) return line.substr(0, i);
    return line;
}

}  // namespace

Result<Script> Script::parse(std::string_view text, const std::string& file_name) {
    Script script;
    int line_number = 0;
    std::uint64_t last_frame = 0;
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without the npos test, a last line with no final newline would loop forever: npos + 1
        // wraps to 0, and substr(0) returns the whole text again.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so that the number matches the file.
        ++line_number;
        std::string where = file_name + ":" + std::to_string(line_number) + ": ";
        if (line.size() > max_line_length)
            return failure(where + "the line is longer than " + std::to_string(max_line_length) + " characters");
        line = trim(without_comment(line));
        if (line.empty()) continue;
        ScriptEvent event;
        event.line = line_number;
        Status read = read_line(line, event);
        if (!read) return failure(where + read.error());
        // Equal frames pass, so several events can share a frame and keep their file order.
        if (event.frame < last_frame)
            return failure(where + "frame " + std::to_string(event.frame) + " comes after frame " +
                           std::to_string(last_frame) + "; frames must not decrease");
        last_frame = event.frame;
        script.m_events.push_back(std::move(event));
    }
    return script;
}

Result<Script> Script::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("script cannot open " + path + " for reading");
    // Read no more than the bound and one byte: a device or a huge file is refused, not read whole.
    std::string text(max_size + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case; only
    // bad means a read error.
    if (in.bad()) return failure("script cannot read " + path);
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > max_size)
        return failure("script " + path + " is larger than " + std::to_string(max_size / (1024 * 1024)) +
                       " MiB; a script is a short list of input lines");
    return parse(text, path);
}

bool Script::has_quit() const {
    return std::any_of(m_events.begin(), m_events.end(),
                       [](const ScriptEvent& e) { return e.action == ScriptAction::quit; });
}

namespace {

// Prefers an active object of that name. Returns null both when no such object exists and when the
// one found has no Camera; it does not go on to look for another.
const Camera* main_camera(const Scene& scene) {
    SceneObject* object = scene.find_by_name("Main Camera", Search::active);
    if (object == nullptr) object = scene.find_by_name("Main Camera");
    return object == nullptr ? nullptr : object->find<Camera>();
}

std::string describe(const ScriptEvent& event) { return "script line " + std::to_string(event.line) + ": "; }

}  // namespace

// Works in two passes: the first switch turns a field point into screen pixels, the second sends
// the event to the input, so field and plain pointer events share their calls. False means the run
// goes on, true that it ends, and a failure that it should stop.
Result<bool> apply_script_event(const ScriptEvent& event, Scene& scene) {
    Services& services = scene.services();
    Input& input = services.input;
    vec2 point = event.point;
    switch (event.action) {
        case ScriptAction::field_down:
        case ScriptAction::field_move:
        case ScriptAction::field_up: {
            const Camera* camera = main_camera(scene);
            if (camera == nullptr) {
                services.log.error(describe(event) + "no \"Main Camera\" with a Camera in scene \"" +
                                   scene.active_name() + "\" to map the field point through");
                // Returning before the second switch leaves the pointer untouched.
                return false;
            }
            // The event's y holds the field's Z: (3, 5) becomes the world point (3, 0, 5).
            point = camera->world_to_screen_point(vec3(event.point.x, 0.0f, event.point.y), services.screen);
            break;
        }
        default: break;
    }
    switch (event.action) {
        case ScriptAction::down:
        case ScriptAction::field_down: input.press_pointer(point); break;
        case ScriptAction::move:
        case ScriptAction::field_move: input.move_pointer(point); break;
        case ScriptAction::up:
        case ScriptAction::field_up: input.release_pointer(point); break;
        case ScriptAction::touch_down: input.touch_down(event.touch_id, point); break;
        case ScriptAction::touch_move: input.touch_move(event.touch_id, point); break;
        case ScriptAction::touch_up: input.touch_up(event.touch_id, point); break;
        case ScriptAction::key: input.press_key(event.text); break;
        case ScriptAction::text: input.type_text(event.text); break;
        case ScriptAction::click: {
            // Prefer an active widget when an inactive one has the same path.
            SceneObject* widget = scene.find_path(event.text, Search::active);
            if (widget == nullptr) widget = scene.find_path(event.text);
            // Clicking somewhere else instead would only make a run that tests nothing.
            if (widget == nullptr)
                return failure(describe(event) + "no widget at path \"" + event.text + "\" in scene \"" +
                               scene.active_name() + "\" to click");
            // The rectangle is taken when the event is applied, so a script need not know where
            // the layout puts the widget.
            vec2 centre = scene.widgets().screen_rect(*widget, services.screen).center();
            input.press_pointer(centre);
            input.release_pointer(centre);
            break;
        }
        case ScriptAction::quit: return true;
    }
    return false;
}

}  // namespace engine
