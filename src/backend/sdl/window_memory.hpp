#pragma once

#include <optional>
#include <string>

#include "engine/core/result.hpp"

namespace engine {
class Log;
class Storage;
}  // namespace engine

namespace backend::sdl {

/// The window as the last run left it: its size in window units when it was not full screen,
/// and whether it was full screen. Kept in a file of its own in the data folder, beside the
/// profile files and never inside them.
struct WindowMemory {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

/// The file's name in the data folder.
inline constexpr const char* window_memory_file = "/Window_Settings.json";
/// Sizes outside these bounds are not a window anyone had: the file is taken as damaged.
inline constexpr int remembered_min_size = 320;
inline constexpr int remembered_max_size = 16384;

/// The text of the file: {"width":…,"height":…,"fullscreen":…}.
std::string window_memory_text(const WindowMemory& memory);
/// Reads the text of the file; fails naming the field that is missing or out of range.
engine::Result<WindowMemory> parse_window_memory(const std::string& text);

/// The remembered window, or nothing when there is no data folder or no file yet. A file that
/// cannot be used is logged and renamed aside (it is not overwritten later), and gives nothing.
std::optional<WindowMemory> read_window_memory(const engine::Storage& storage, engine::Log& log);
/// Replaces the file atomically; does nothing without a data folder. Failures are logged.
void write_window_memory(const engine::Storage& storage, engine::Log& log, const WindowMemory& memory);

}  // namespace backend::sdl
