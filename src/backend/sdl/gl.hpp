#pragma once

// The one include of OpenGL for the backend: epoxy loads every entry point, so no loader of our
// own and no GL header anywhere else. In the browser the context is WebGL 2, which is GLES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string_view>

namespace engine {
class Log;
}

namespace backend::sdl {

/// Which OpenGL the context speaks; shaders are the same bodies with another version line.
enum class GlDialect { desktop_330, es_300 };

/// Reads every pending GL error and logs each with `where`. Returns how many there were.
/// Debug builds call it after every pass (GD_GL_CHECK); release builds never ask the driver.
int report_gl_errors(std::string_view where, engine::Log& log);

}  // namespace backend::sdl

#ifdef NDEBUG
#define GD_GL_CHECK(where, log) ((void)0)
#else
#define GD_GL_CHECK(where, log) ((void)::backend::sdl::report_gl_errors((where), (log)))
#endif
