// The least a windowed start can cost on this machine: SDL and an OpenGL window opened as the
// game opens its own, cleared and swapped once. Prints one JSON object: the milliseconds from the
// program's start to that first frame, the yardstick of the game's first complete frame.
#include <SDL.h>

#include <cstdio>

#include "backend/sdl/gl.hpp"
#include "backend/sdl/gl_window.hpp"
#include "backend/sdl/process_clock.hpp"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: cannot start SDL: %s\n", SDL_GetError());
        return 2;
    }
    int status = 0;
    {
        backend::sdl::WindowSettings settings;
        settings.title = "Gravity Duel bare window";
        auto window = backend::sdl::GlWindow::open(settings);
        if (!window) {
            std::fprintf(stderr, "bare_window: no window: %s\n", window.error().c_str());
            status = 2;
        } else {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            (*window)->swap();
            std::printf("{\"first_frame_ms\": %.2f}\n", backend::sdl::ms_since_process_start());
        }
    }
    SDL_Quit();
    return status;
}
