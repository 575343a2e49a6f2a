#pragma once

#include <memory>
#include <string>

#include "backend/sdl/gl.hpp"
#include "engine/core/result.hpp"
#include "engine/runtime/services.hpp"

struct SDL_Window;

namespace backend::sdl {

/// How to open the window.
struct WindowSettings {
    std::string title = "Gravity Duel";
    /// Size in window units; shrunk to fit the display when it is larger.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    GlDialect dialect = GlDialect::desktop_330;
};

/// The game's window with its OpenGL context: resizable, high-DPI aware, double-buffered with a
/// depth buffer, vsync on where the driver offers it. Closes both when destroyed.
class GlWindow {
public:
    /// Opens the window with its context; fails with SDL's message (no display, no GL of that
    /// version).
    static engine::Result<std::unique_ptr<GlWindow>> open(const WindowSettings& settings);
    /// Opens the window alone, its size known from here on; `make_context` makes the context.
    /// Between the two the game can start: a software driver takes a tenth of a second or more
    /// to make a context, time in which other threads can paint what the first frame shows.
    static engine::Result<std::unique_ptr<GlWindow>> open_without_context(const WindowSettings& settings);
    /// Makes the context current on this thread (once). Where the driver has no context for a
    /// multisampled window, the window is made again without multisampling, at the same size.
    engine::Status make_context();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// The drawable size in pixels (larger than the window size on high-DPI displays).
    engine::Screen pixels() const;
    /// The window's size in SDL's window units.
    engine::Screen window_size() const;
    /// The window's size when it is not full screen: now, or as it was before it went full screen
    /// (as asked for when it opened full screen).
    engine::Screen windowed_size() const;
    void swap();
    void toggle_fullscreen();
    bool fullscreen() const { return m_fullscreen; }
    GlDialect dialect() const { return m_settings.dialect; }
    /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe …".
    std::string description() const;
    SDL_Window* handle() const { return m_window; }

private:
    GlWindow() = default;
    bool create_window(bool multisample);
    std::string failure_text() const;

    WindowSettings m_settings;  // the size as fitted to the display
    bool m_multisample = false;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_fullscreen = false;
    engine::Screen m_windowed;
};

}  // namespace backend::sdl
