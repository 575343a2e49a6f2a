# The SDL window backend: the only code that touches SDL2, OpenGL, SDL_mixer and SDL_ttf. A
# static library, so that window tests link the same code as the game.
# In the browser (cmake/web) the libraries are ours, built for it, WebGL 2 needs no loader and the
# fonts come with the page.
if(EMSCRIPTEN)
    set(GD_BACKEND_PLATFORM_SOURCES src/backend/sdl/font_files_web.cpp)
    set(GD_BACKEND_GL_LIBRARY "")
    set(GD_BACKEND_FONT_LIBRARY "")
else()
    find_package(SDL2 CONFIG REQUIRED)
    find_package(SDL2_mixer CONFIG REQUIRED)
    find_package(SDL2_ttf CONFIG REQUIRED)
    pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    set(GD_BACKEND_PLATFORM_SOURCES src/backend/sdl/font_files.cpp)
    set(GD_BACKEND_GL_LIBRARY PkgConfig::EPOXY)
    set(GD_BACKEND_FONT_LIBRARY PkgConfig::FONTCONFIG)
endif()

add_library(sdl_backend STATIC)
target_sources(sdl_backend PRIVATE
    src/backend/sdl/background_work.cpp
    src/backend/sdl/burst_sparks.cpp
    src/backend/sdl/controller_pointer.cpp
    src/backend/sdl/draw_policy.cpp
    src/backend/sdl/event_translator.cpp
    src/backend/sdl/frame_digest.cpp
    src/backend/sdl/frame_pacer.cpp
    src/backend/sdl/gl.cpp
    src/backend/sdl/gl_window.cpp
    src/backend/sdl/gpu_mesh.cpp
    src/backend/sdl/gpu_texture.cpp
    src/backend/sdl/mip_levels.cpp
    src/backend/sdl/key_names.cpp
    src/backend/sdl/mixer_audio_device.cpp
    src/backend/sdl/process_clock.cpp
    src/backend/sdl/quad_batch.cpp
    src/backend/sdl/render_lists.cpp
    src/backend/sdl/renderer.cpp
    src/backend/sdl/renderer_digest.cpp
    src/backend/sdl/renderer_scene.cpp
    src/backend/sdl/renderer_widgets.cpp
    src/backend/sdl/scene_preparation.cpp
    src/backend/sdl/screenshot.cpp
    src/backend/sdl/sdl_device_services.cpp
    src/backend/sdl/shader_program.cpp
    src/backend/sdl/spark_buffers.cpp
    src/backend/sdl/text_cache.cpp
    src/backend/sdl/text_rasterizer.cpp
    src/backend/sdl/web_page.cpp
    src/backend/sdl/window_app.cpp
    src/backend/sdl/window_memory.cpp
    ${GD_BACKEND_PLATFORM_SOURCES}
)
target_link_libraries(sdl_backend
    PUBLIC engine SDL2::SDL2 ${GD_BACKEND_GL_LIBRARY}
    PRIVATE SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf ${GD_BACKEND_FONT_LIBRARY} PkgConfig::STB)
gd_apply_warnings(sdl_backend)

target_link_libraries(gravity-duel PRIVATE sdl_backend)
