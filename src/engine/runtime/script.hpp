#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/result.hpp"

namespace engine {

class Scene;

/// What a script line does.
enum class ScriptAction {
    down,        // pointer down at a screen point
    move,        // pointer moves to a screen point
    up,          // pointer up at a screen point
    field_down,  // pointer down over the field point (X, 0, Z)
    field_move,
    field_up,
    click,       // pointer down and up on the centre of the widget at a scene path
    key,         // a key by name
    text,        // UTF-8 text typed
    touch_down,  // a finger by id at a screen point
    touch_move,
    touch_up,
    quit,        // the run ends after this frame
};

/// One line of a script.
struct ScriptEvent {
    /// The frame at whose start the event arrives; the first frame is 1.
    std::uint64_t frame = 1;
    ScriptAction action = ScriptAction::quit;
    /// Screen pixels (origin top left) for pointer and touch events; (X, Z) of the field for
    /// field events.
    vec2 point{0.0f};
    int touch_id = 0;
    /// The widget path of a click, the key name, or the text typed.
    std::string text;
    /// Line in the script file, for messages.
    int line = 0;
};

/// Scripted input for headless runs and tests. A script is text of lines "<frame> <event> <args>";
/// `#` at the start of a line or after a blank starts a comment that runs to the end of the line
/// (elsewhere it is part of the line: a widget path may hold one); blank lines are skipped. Events:
/// `down|move|up X Y`, `field-down|field-move|field-up X Z`, `click PATH` (the rest of the line),
/// `key NAME`, `text UTF8` (the rest of the line), `touch ID down|move|up X Y`, `quit`.
/// Frames are 1 or more and never decrease from one line to the next.
class Script {
public:
    /// Bounds on what is read: a script is a short list of input lines.
    static constexpr std::size_t max_size = 16 * 1024 * 1024;
    static constexpr std::size_t max_line_length = 4096;

    /// Parses script text; `file_name` only names the source in messages. A failure names the
    /// file, the line and what was expected there.
    static Result<Script> parse(std::string_view text, const std::string& file_name);
    /// Reads and parses a file of at most `max_size` bytes.
    static Result<Script> load(const std::string& path);

    /// Every event, in frame order (lines of one frame in file order).
    const std::vector<ScriptEvent>& events() const { return m_events; }
    /// True when some line ends the run.
    bool has_quit() const;

private:
    std::vector<ScriptEvent> m_events;
};

/// Applies one event to the input of the frame about to run. Field events go through the camera
/// of the object named "Main Camera"; a click finds its widget with Scene::find_path. A missing
/// camera is written to the log as an error and the event is dropped; a click whose path names
/// no widget fails, naming the script line, and the run should stop.
/// Returns true for `quit`.
Result<bool> apply_script_event(const ScriptEvent& event, Scene& scene);

}  // namespace engine
