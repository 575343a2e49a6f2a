/*
 * Turns a window's size and full-screen state into a small JSON text and back, and carries that
 * text to and from the data folder through engine::Storage. Reading runs from path to text to
 * parser, and a failure in either of the last two steps meets in one branch that moves the file
 * aside. Neither direction hands an error to its caller: the log gets it, and the run goes on
 * without a remembered size. The three key names appear in both the writer and the parser and have
 * to stay the same in both.
 */
#include "backend/sdl/window_memory.hpp"

#include "engine/core/log.hpp"
#include "engine/json/json.hpp"
#include "engine/storage/storage.hpp"

namespace backend::sdl {

namespace {

std::optional<std::string> memory_path(const engine::Storage& storage) {
    // Without a folder the name alone would point at the file-system root.
    if (storage.data_folder().empty()) return std::nullopt;
    // The file name constant starts with its own slash, so plain joining gives a full path.
    return storage.data_folder() + window_memory_file;
}

engine::Result<int> size_member(const engine::Json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer())
        return engine::failure(std::string("\"") + key + "\" should be a whole number of window units");
    // Compared as 64 bits before it is narrowed: 4294968576 would become 1280 if cut to a 32-bit
    // int first, and would pass. Within 320 to 16384 the cast below cannot lose anything.
    const auto value = it->get<std::int64_t>();
    if (value < remembered_min_size || value > remembered_max_size)
        return engine::failure(std::string("\"") + key + "\" is " + std::to_string(value) + ", expected " +
                               std::to_string(remembered_min_size) + " to " + std::to_string(remembered_max_size));
    return static_cast<int>(value);
}

}  // namespace

std::string window_memory_text(const WindowMemory& memory) {
    engine::Json json = engine::Json::object();
    json["width"] = memory.width;
    json["height"] = memory.height;
    json["fullscreen"] = memory.fullscreen;
    return json.dump(2) + "\n";
}

engine::Result<WindowMemory> parse_window_memory(const std::string& text) {
    engine::Result<engine::Json> json = engine::parse_json(text);
    if (!json) return engine::failure("not valid JSON (" + json.error() + ")");
    if (!json->is_object()) return engine::failure("expected a JSON object");
    // The defaults in here never stand in for a missing field: all three have to pass before any
    // is copied and the struct is returned.
    WindowMemory memory;
    engine::Result<int> width = size_member(*json, "width");
    if (!width) return engine::failure(width.error());
    engine::Result<int> height = size_member(*json, "height");
    if (!height) return engine::failure(height.error());
    auto fullscreen = json->find("fullscreen");
    if (fullscreen == json->end() || !fullscreen->is_boolean())
        return engine::failure("\"fullscreen\" should be true or false");
    memory.width = *width;
    memory.height = *height;
    memory.fullscreen = fullscreen->get<bool>();
    return memory;
}

std::optional<WindowMemory> read_window_memory(const engine::Storage& storage, engine::Log& log) {
    std::optional<std::string> path = memory_path(storage);
    // A first run ends here without a log line, since a missing file is no fault.
    if (!path || !storage.exists(*path)) return std::nullopt;
    engine::Result<std::string> text = storage.read_text(*path);
    // A file that cannot be read is kept aside like a damaged one: the size written at quit
    // would replace it otherwise.
    engine::Result<WindowMemory> memory = text ? parse_window_memory(*text) : engine::failure(text.error());
    if (memory) return *memory;
    engine::Result<std::string> aside = storage.keep_aside(*path);
    if (aside)
        log.warning("window: " + *path + " could not be used: " + memory.error() + ". Kept it as " + *aside +
                    " and opened the window at its default size.");
    else
        log.error("window: " + *path + " could not be used: " + memory.error() + ", and could not be kept aside (" +
                  aside.error() + "). Opened the window at its default size.");
    return std::nullopt;
}

void write_window_memory(const engine::Storage& storage, engine::Log& log, const WindowMemory& memory) {
    std::optional<std::string> path = memory_path(storage);
    if (!path) return;
    if (engine::Status written = storage.write_text(*path, window_memory_text(memory)); !written)
        log.warning("window: cannot remember the window's size: " + written.error());
}

}  // namespace backend::sdl
