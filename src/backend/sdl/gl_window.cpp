/*
 * Opens an SDL window and gives it an OpenGL context, in one go or in two steps so that work can
 * go on in between. The window comes first, since its pixel format has to suit the context; both
 * steps fall back from a multisampled window to a plain one. The fitted settings kept in the
 * object let the second step build the window again at the same size. Swapping and the GL
 * description need the context, the size queries only the window.
 */
#include "backend/sdl/gl_window.hpp"

#include <SDL.h>

#include <algorithm>

namespace backend::sdl {

namespace {

void request_context(GlDialect dialect, bool multisample) {
    // SDL keeps these attributes between windows, so each attempt starts from the defaults. They
    // must be set before SDL_CreateWindow, which picks the pixel format from them.
    SDL_GL_ResetAttributes();
    if (dialect == GlDialect::es_300) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

}  // namespace

// When the context fails, the local pointer goes out of scope and closes the window that was
// already open.
engine::Result<std::unique_ptr<GlWindow>> GlWindow::open(const WindowSettings& settings) {
    auto window = open_without_context(settings);
    if (!window) return window;
    if (engine::Status made = (*window)->make_context(); !made) return engine::failure(made.error());
    return window;
}

engine::Result<std::unique_ptr<GlWindow>> GlWindow::open_without_context(const WindowSettings& settings) {
    int width = std::max(settings.width, 320);
    int height = std::max(settings.height, 180);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // Too large for the display: the same shape, as large as fits.
        double fit = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        // One factor for both sides keeps the shape: 1280x720 on a usable 1024x700 gives min(0.8,
        // 0.97) = 0.8, hence 1024x576.
        width = static_cast<int>(width * fit);
        height = static_cast<int>(height * fit);
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->m_settings = settings;
    window->m_settings.width = width;
    window->m_settings.height = height;
    window->m_fullscreen = settings.fullscreen;
    window->m_windowed = engine::Screen{width, height};
    // Smooth edges where the driver has multisampling; a plain buffer where it has not.
    for (bool multisample : {true, false})
        if (window->create_window(multisample)) return window;
    // SDL's message here is from the last attempt, the one without multisampling.
    return engine::failure(window->failure_text());
}

bool GlWindow::create_window(bool multisample) {
    request_context(m_settings.dialect, multisample);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(m_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_settings.width, m_settings.height, flags);
    // Remembered for make_context, which has a plainer window to try only if this one is
    // multisampled.
    m_multisample = multisample;
    return m_window != nullptr;
}

std::string GlWindow::failure_text() const {
    return std::string("window: cannot open an OpenGL ") +
           (m_settings.dialect == GlDialect::es_300 ? "ES 3.0" : "3.3 core") + " window (" + SDL_GetError() + ")";
}

// A second call keeps the existing context and succeeds. The fallback replaces the SDL window, so
// a pointer taken from handle() before this call may no longer be valid after it.
engine::Status GlWindow::make_context() {
    if (m_context != nullptr) return engine::success();
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr && m_multisample) {
        // The buffer's format is the window's: a window without multisampling, in the same place.
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        if (create_window(false)) m_context = SDL_GL_CreateContext(m_window);
    }
    // Either may be null here: the second window can fail to open, or open and still get no
    // context.
    if (m_window == nullptr || m_context == nullptr) return engine::failure(failure_text());
    SDL_SetWindowMinimumSize(m_window, 480, 270);
    // Adaptive vsync where there is one, plain vsync otherwise; the loop paces itself anyway.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return engine::success();
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for; a window that never got one skips this.
    if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
}

engine::Screen GlWindow::pixels() const {
    engine::Screen s;
    SDL_GL_GetDrawableSize(m_window, &s.width, &s.height);
    return s;
}

engine::Screen GlWindow::window_size() const {
    engine::Screen s;
    SDL_GetWindowSize(m_window, &s.width, &s.height);
    return s;
}

void GlWindow::swap() { SDL_GL_SwapWindow(m_window); }

engine::Screen GlWindow::windowed_size() const { return m_fullscreen ? m_windowed : window_size(); }

void GlWindow::toggle_fullscreen() {
    // Read while still windowed, before the flag flips: afterwards the window's size is the
    // display's, and windowed_size() answers from this copy.
    if (!m_fullscreen) m_windowed = window_size();
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string GlWindow::description() const {
    // glGetString gives null on an error, shown as "?"; it needs a current context, so
    // make_context comes first.
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace backend::sdl
