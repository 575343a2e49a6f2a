#include "backend/sdl/gl.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace backend::sdl {

namespace {

const char* error_name(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "unknown GL error";
    }
}

}  // namespace

int report_gl_errors(std::string_view where, engine::Log& log) {
    int count = 0;
    // A lost context can report errors for ever; a handful says all there is to say.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && count < 16; error = glGetError()) {
        log.error("GL error " + std::string(error_name(error)) + " after " + std::string(where));
        ++count;
    }
    return count;
}

}  // namespace backend::sdl
