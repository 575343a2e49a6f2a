#include "backend/sdl/window_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "backend/sdl/draw_policy.hpp"
#include "backend/sdl/event_translator.hpp"
#include "backend/sdl/font_files.hpp"
#include "backend/sdl/frame_pacer.hpp"
#include "backend/sdl/gl_window.hpp"
#include "backend/sdl/mixer_audio_device.hpp"
#include "backend/sdl/process_clock.hpp"
#include "backend/sdl/renderer.hpp"
#include "backend/sdl/scene_preparation.hpp"
#include "backend/sdl/screenshot.hpp"
#include "backend/sdl/sdl_device_services.hpp"
#include "backend/sdl/web_page.hpp"
#include "backend/sdl/window_memory.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/driver.hpp"

namespace backend::sdl {

namespace {

// Logic frames run before the first scene shown can have started: the start-up scene's first,
// which opens the next scene, and that scene's first.
constexpr int max_unseen_frames = 8;

// A frame drawn in longer than this is one the player feels as a stall.
constexpr double felt_frame_ms = 50.0;

int fail(const std::string& message) {
    std::fprintf(stderr, "gravity-duel: %s\n", message.c_str());
    return 2;
}

GlDialect requested_dialect() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return GlDialect::es_300;
#else
    const char* gles = std::getenv("GD_GLES");
    return gles != nullptr && std::strcmp(gles, "1") == 0 ? GlDialect::es_300 : GlDialect::desktop_330;
#endif
}

/// SDL itself, for the length of a run.
class SdlSession {
public:
    SdlSession() {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        // The click that focuses the window also counts, as a touch would.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        m_ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

/// The frame loop of one run, with everything it drives.
class WindowLoop {
public:
    WindowLoop(engine::Engine& engine, GlWindow& window, SdlDeviceServices& device, engine::Driver& driver,
               bool remember)
        : m_engine(engine), m_window(window), m_device(device), m_driver(driver), m_remember(remember) {}

    /// Runs the logic frames before the first scene shown has started (the start-up scene's,
    /// then the first of the scene it opens), back to back, and begins painting what that scene
    /// shows. None of them is ever drawn, so they need no GL context: they run before it is
    /// made, and the painting goes on while the driver makes it. A run that ends in them ends
    /// at the loop's first frame.
    void start_first_scene();
    /// What draws from the first frame drawn on; the loop needs it before `run`.
    void attach(Renderer& renderer) { m_renderer = &renderer; }
    /// Runs frames until the driver says the run ends, then `finish`. In the browser the frames
    /// are the page's animation frames: this returns at once and `finish` runs from the last.
    void run(std::function<void()> finish);
    /// Draws the current state once more and writes it to `path`.
    engine::Status screenshot(const std::string& path);
    /// Keeps the window's size and full-screen state for the next run, unless this run's size
    /// was given on the command line.
    void remember_window();
    /// Logs what the costliest frame drawn after the first cost this thread.
    void log_frame_costs();

private:
    /// Runs the logic frames now due and draws; true when the run has ended.
    bool frame();
    /// One tick of the game: its events, then its logic frames; true when the run has ended.
    bool tick();
    void pump_events();
    void follow_window(const SDL_Event& event);
    /// Draws the frame unless `redraw` lets it keep the last one; true when it drew.
    bool draw(Renderer::Redraw redraw);
    /// Hands the renderer the levels painted ahead, before a frame that may show them.
    void adopt_painted();
    void log_first_frame();
    void follow_text_field();
    void update_sizes();
    void follow_controller();
    double real_seconds() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - m_start) / static_cast<double>(m_frequency);
    }

    engine::Engine& m_engine;
    GlWindow& m_window;
    Renderer* m_renderer = nullptr;
    SdlDeviceServices& m_device;
    engine::Driver& m_driver;
    EventTranslator m_events;
    FramePacer m_pacer;
    DrawPolicy m_policy;
    ScenePreparation m_preparation;
    bool m_ended = false;
    bool m_first_frame_logged = false;
    double m_longest_later_frame_ms = 0.0;
    Uint64 m_frequency = SDL_GetPerformanceFrequency();
    Uint64 m_start = SDL_GetPerformanceCounter();
    Uint64 m_last = m_start;
    bool m_text_input = false;
    bool m_remember = false;
    bool m_cursor_hidden = false;
};

void WindowLoop::log_frame_costs() {
    char line[96];
    std::snprintf(line, sizeof line, "window: the longest frame drawn after the first took %.1f ms of processor time",
                  m_longest_later_frame_ms);
    m_engine.services().log.info(line);
}

void WindowLoop::remember_window() {
    if (!m_remember) return;
    engine::Screen size = m_window.windowed_size();
    write_window_memory(m_engine.services().storage, m_engine.services().log,
                        WindowMemory{size.width, size.height, m_window.fullscreen()});
}

void WindowLoop::follow_controller() {
    ControllerPointer& pad = m_events.controller();
    engine::Input& input = m_engine.services().input;
    pad.advance(input, engine::frame_time, m_events.pixels());
    // The system's arrow would stand still where the mouse left it; the controller's ring is
    // drawn by the game instead.
    const bool controller = pad.in_use();
    if (controller != m_cursor_hidden) SDL_ShowCursor(controller ? SDL_DISABLE : SDL_ENABLE);
    m_cursor_hidden = controller;
    if (m_renderer != nullptr)
        m_renderer->set_pointer_cursor(controller ? std::optional<engine::vec2>(input.pointer_position())
                                                  : std::nullopt);
}

void WindowLoop::update_sizes() {
    engine::Screen pixels = m_window.pixels();
    engine::Screen window = m_window.window_size();
    m_events.set_sizes(window.width, window.height, pixels.width, pixels.height);
    if (pixels.width > 0 && pixels.height > 0) m_engine.services().screen = pixels;
}

bool is_typing(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT; }

void WindowLoop::follow_window(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: m_policy.change(WindowChange::hidden); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED: m_policy.change(WindowChange::shown); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_policy.change(WindowChange::focus_lost); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_policy.change(WindowChange::focus_gained); break;
        default: break;
    }
    if (m_policy.take_backgrounded()) m_engine.services().input.go_to_background();
}

void WindowLoop::pump_events() {
    engine::Input& input = m_engine.services().input;
    // The settings screen asks through the device; the window follows before this frame's events.
    if (std::optional<bool> full = m_device.take_full_screen_request(); full && *full != m_window.fullscreen()) {
        m_window.toggle_fullscreen();
        remember_window();
    }
    SDL_PumpEvents();
    // A frame sees its input all at once, and the widgets take a press before typing. So a
    // press or release of the pointer ends the frame's events, and one that follows typing
    // waits for the next frame: a slow frame that reads a burst of events keeps their order
    // (typing, then a click elsewhere, then more typing each go where they went).
    bool typed = false;
    SDL_Event event;
    // Bounded: a flood of events (a stuck device) cannot keep a frame from running.
    for (int i = 0; i < 4096 && SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; ++i) {
        bool edge = m_events.is_press_or_release(event);
        if (edge && typed) return;
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        typed = typed || is_typing(event);
        if (event.type == SDL_CONTROLLERDEVICEADDED) m_device.controller_added(event.cdevice.which);
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) m_device.controller_removed(event.cdevice.which);
        follow_window(event);
        m_policy.player_acted(real_seconds());
        switch (m_events.translate(event, input)) {
            case WindowRequest::quit: m_device.quit(); break;
            case WindowRequest::toggle_fullscreen:
                m_window.toggle_fullscreen();
                remember_window();
                break;
            case WindowRequest::resized: update_sizes(); break;
            case WindowRequest::none: break;
        }
        if (edge) return;
    }
}

void WindowLoop::follow_text_field() {
    // Desktops keep text input on (typing needs no keyboard to appear); touch devices show
    // their keyboard only while a field has the focus.
    if (!SDL_HasScreenKeyboardSupport()) {
        if (!m_text_input) SDL_StartTextInput();
        m_text_input = true;
        return;
    }
    const auto& field = m_renderer->focused_field();
    if (field && !m_text_input) {
        SDL_Rect r{static_cast<int>(field->x), static_cast<int>(field->y), static_cast<int>(field->width),
                   static_cast<int>(field->height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else if (!field && m_text_input) {
        SDL_StopTextInput();
    }
    m_text_input = field.has_value();
}

void WindowLoop::adopt_painted() {
    for (ScenePreparation::Painted& painted : m_preparation.take_painted())
        m_renderer->adopt_levels(painted.texture, painted.version, std::move(painted.levels));
}

bool WindowLoop::draw(Renderer::Redraw redraw) {
    adopt_painted();
    const double began = thread_cpu_ms();
    if (!m_renderer->draw(m_engine.scene(), m_engine.services().screen, real_seconds(), redraw)) return false;
    if (!m_first_frame_logged) return true;
    const double took = thread_cpu_ms() - began;
    m_longest_later_frame_ms = std::max(m_longest_later_frame_ms, took);
    if (took > felt_frame_ms) {
        // Which frame, for whoever looks for what it did that the first frame did not.
        char line[112];
        std::snprintf(line, sizeof line, "window: the frame drawn after logic frame %llu took %.1f ms of processor time",
                      static_cast<unsigned long long>(m_engine.services().clock.frame()), took);
        m_engine.services().log.debug(line);
    }
    return true;
}

void WindowLoop::log_first_frame() {
    if (m_first_frame_logged) return;
    m_first_frame_logged = true;
    // After the swap: only then is the frame on the screen (the driver draws it there).
    char line[96];
    std::snprintf(line, sizeof line, "window: first frame drawn %.1f ms after the start", ms_since_process_start());
    m_engine.services().log.info(line);
}

void WindowLoop::start_first_scene() {
    // Bounded: a start-up scene that waits (for the analytics client) has started, and waits
    // in the frame loop, paced as any frame.
    engine::Scene& scene = m_engine.scene();
    for (int i = 0; i < max_unseen_frames && !ScenePreparation::started(scene); ++i)
        if (tick()) {
            m_ended = true;
            return;
        }
    m_preparation.ready(scene);
}

bool WindowLoop::tick() {
    engine::Input& input = m_engine.services().input;
    input.begin_frame();
    pump_events();
    update_sizes();
    follow_controller();
    m_driver.feed_scripted_input();
    const int frames = m_driver.frames_this_tick();
    for (int k = 0; k < frames; ++k) {
        // The frames a tick adds past its first have no live events of their own.
        if (k > 0) {
            input.begin_frame();
            m_driver.feed_scripted_input();
        }
        m_engine.step();
        if (m_driver.after_step()) return true;
    }
    return false;
}

bool WindowLoop::frame() {
    if (m_ended) return true;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_preparation.take_rehearsal(m_engine.scene())) {
        adopt_painted();
        m_renderer->rehearse(m_engine.scene(), m_engine.services().screen, real_seconds());
        // The game stands still meanwhile, as it does while the painting goes on.
        m_last = SDL_GetPerformanceCounter();
        m_pacer.make_due();
        return false;
    }
    if (m_preparation.holds_back(m_engine.scene())) {
        // The game stands still while its new scene's first frame is made ready: the player
        // sees that frame and the ones after it, none run unseen.
        SDL_PumpEvents();
#ifndef __EMSCRIPTEN__
        SDL_Delay(1);
#endif
        m_last = now;
        m_pacer.make_due();
        return false;
    }
    int due = m_pacer.advance(static_cast<double>(now - m_last) / static_cast<double>(m_frequency));
    m_last = now;
    if (due == 0) {
#ifndef __EMSCRIPTEN__
        // Vsync paces the loop where it works; where it does not (a virtual display), sleep.
        // The browser calls again at its next display frame, and must never be kept waiting.
        auto ms = static_cast<Uint32>(m_pacer.until_next() * 1000.0);
        SDL_Delay(ms > 1 ? ms - 1 : 1);
#endif
        return false;
    }
    for (int i = 0; i < due; ++i)
        if (tick()) return true;
    const bool minimised = (SDL_GetWindowFlags(m_window.handle()) & SDL_WINDOW_MINIMIZED) != 0;
    const double calm_rate = m_engine.scene().render_settings().calm_frame_rate;
    if (!minimised && m_preparation.ready(m_engine.scene()) && m_policy.draw_now(real_seconds(), calm_rate)) {
        const bool drawn =
            draw(m_policy.take_exposed() ? Renderer::Redraw::always : Renderer::Redraw::when_changed);
        follow_text_field();
        if (drawn) {
            m_window.swap();
            log_first_frame();
        }
    }
    return false;
}

void WindowLoop::run(std::function<void()> finish) {
    run_page_frames([this] { return frame(); }, std::move(finish));
}

engine::Status WindowLoop::screenshot(const std::string& path) {
    update_sizes();
    engine::Scene& scene = m_engine.scene();
    if (scene.frames_since_load() == 0)
        return engine::failure("no screenshot: \"" + scene.active_name() +
                               "\" opened in the last frame and has not run a frame of its own to show; ask for "
                               "one frame more");
    m_preparation.finish(scene);
    draw(Renderer::Redraw::always);
    engine::Status written = write_screenshot(path, m_engine.services().screen);
    m_window.swap();
    return written;
}

// SDL falls back to drawing off screen when there is no display: the game would run unseen.
// Only a driver asked for by name (SDL_VIDEODRIVER) may be one that shows nothing.
bool shows_nothing(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// What the start-up opens for the loop.
struct OpenWindow {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
    SdlDeviceServices* device = nullptr;  // owned by the services
    bool size_given = false;              // by the command line: the size is then not remembered
};

/// Everything a run holds, on the heap: in the browser the frames go on after run_window has
/// handed over to the page, when its stack frame is no longer its own.
struct WindowRun {
    SdlSession sdl;
    OpenWindow opened;
    std::optional<engine::Driver> driver;
    std::optional<WindowLoop> loop;
    int status = 0;
};

// Start-up: the data folder (the window's size is kept in it), SDL's device services and mixer
// in place of the headless ones, and the window at the size asked for or remembered, still
// without its context (see make_context).
engine::Result<OpenWindow> open_window(const engine::Options& options, engine::Services& services) {
    if (!options.data_dir.empty())
        services.storage.set_data_folder(options.data_dir);
    else if (std::string folder = SdlDeviceServices::preference_folder(); !folder.empty())
        services.storage.set_data_folder(folder);
    keep_saves(services.storage);
    OpenWindow opened;
    WindowSettings settings;
    opened.size_given = options.screen.has_value() || options.fullscreen;
    if (options.screen) {
        settings.width = options.screen->width;
        settings.height = options.screen->height;
    }
    settings.fullscreen = options.fullscreen;
    if (!opened.size_given)
        if (std::optional<WindowMemory> remembered = read_window_memory(services.storage, services.log)) {
            settings.width = remembered->width;
            settings.height = remembered->height;
            settings.fullscreen = remembered->fullscreen;
        }
    settings.dialect = requested_dialect();

    auto device = std::make_unique<SdlDeviceServices>(services.log);
    opened.device = device.get();
    if (options.launch.language) device->set_language_override(*options.launch.language);
    services.device = std::move(device);
    services.audio = std::make_unique<MixerAudioDevice>(services.log);

    auto window = GlWindow::open_without_context(settings);
    if (!window) return engine::failure(window.error());
    opened.window = std::move(*window);
    return opened;
}

// The window's context and the renderer that draws in it.
engine::Status make_context(OpenWindow& opened, engine::Services& services) {
    if (engine::Status made = opened.window->make_context(); !made) return made;
    services.log.info("window: " + opened.window->description());
    auto renderer = Renderer::create(opened.window->dialect(), services.log);
    if (!renderer) return engine::failure(renderer.error());
    opened.renderer = std::move(*renderer);
    return engine::success();
}

// What runs once the game has quit: the window remembered, the screenshot asked for, the
// driver's quit step; the run's exit status.
void finish_run(WindowRun& run, const std::string& screenshot_file, engine::Services& services) {
    run.loop->log_frame_costs();
    run.loop->remember_window();
    if (!screenshot_file.empty())
        if (engine::Status shot = run.loop->screenshot(screenshot_file); !shot) {
            std::fprintf(stderr, "gravity-duel: %s\n", shot.error().c_str());
            services.log.error(shot.error());
            run.status = 1;
        }
    run.driver->finish();
    if (run.status == 0) run.status = run.driver->exit_status();
    page_run_ended(run.status);
}

// The loop: the game in the window from its first scene until it quits. On desktops this
// returns when the game has quit; in the browser the page calls the frames from then on.
void play(engine::Engine& engine, const engine::Options& options, const std::string& first_scene, WindowRun& run) {
    engine::Driver& driver = run.driver.emplace(engine, options);
    WindowLoop& loop =
        run.loop.emplace(engine, *run.opened.window, *run.opened.device, driver, !run.opened.size_given);
    if (engine::Status started = driver.start(first_scene); !started) {
        run.status = fail(started.error());
        return;
    }
    loop.start_first_scene();
    if (engine::Status made = make_context(run.opened, engine.services()); !made) {
        run.status = fail(made.error());
        return;
    }
    loop.attach(*run.opened.renderer);
    loop.run([held = &run, screenshot_file = options.screenshot_file, services = &engine.services()] {
        finish_run(*held, screenshot_file, *services);
    });
}

// Shutdown: the loop and its driver, then the mixer and SDL go with run_window; the engine may
// outlive it.
void shut_down(WindowRun& run, engine::Services& services) {
    run.loop.reset();
    run.driver.reset();
    services.audio = std::make_unique<engine::RecordingAudioDevice>();
    services.device = std::make_unique<engine::HeadlessDevice>();
}

}  // namespace

int run_window(engine::Engine& engine, const engine::Options& options, const std::string& first_scene) {
    find_font_files_ahead();
    auto run = std::make_unique<WindowRun>();
    if (!run->sdl.ok())
        return fail(std::string("cannot start SDL (") + SDL_GetError() +
                    "); is there a display? Run with --headless to play without a window");
    if (shows_nothing(SDL_GetCurrentVideoDriver()) && std::getenv("SDL_VIDEODRIVER") == nullptr)
        return fail("no display to open a window on (set DISPLAY, or run with --headless to play without one)");
    // SDL's device services go in before the window opens, and whatever happens, out before SDL.
    if (engine::Result<OpenWindow> opened = open_window(options, engine.services()); opened) {
        run->opened = std::move(*opened);
        play(engine, options, first_scene, *run);
    } else {
        run->status = fail(opened.error());
    }
    shut_down(*run, engine.services());
    return run->status;
}

}  // namespace backend::sdl
