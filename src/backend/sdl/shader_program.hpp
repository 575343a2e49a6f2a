#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "backend/sdl/gl.hpp"
#include "backend/sdl/gl_objects.hpp"
#include "engine/core/result.hpp"

namespace backend::sdl {

/// Fixed attribute locations shared by every program, so that one vertex array serves them all.
namespace attribute {
inline constexpr GLuint position = 0;
inline constexpr GLuint normal = 1;
inline constexpr GLuint uv = 2;
inline constexpr GLuint color = 3;
/// Four consecutive locations for a per-instance mat4, or one vec4 each for particles.
inline constexpr GLuint instance0 = 4;
inline constexpr GLuint instance1 = 5;
inline constexpr GLuint instance2 = 6;
inline constexpr GLuint instance3 = 7;
/// Whole numbers of a particle.
inline constexpr GLuint instance4 = 8;
}  // namespace attribute

/// A linked vertex + fragment program. The bodies carry no version line: the dialect's is put in
/// front of them (and `defines`, one "#define" per line), so that one source serves desktop GL
/// 3.3 and OpenGL ES 3.0.
class ShaderProgram {
public:
    /// Compiles and links; the error names the program and quotes the driver's log.
    static engine::Result<ShaderProgram> build(std::string_view name, GlDialect dialect,
                                               std::string_view vertex_body, std::string_view fragment_body,
                                               std::string_view defines = {});

    ShaderProgram() = default;
    void use() const { glUseProgram(m_program.get()); }
    GLuint id() const { return m_program.get(); }
    /// The location of a uniform, or -1 when the program has none of that name (the driver may
    /// have optimised it away; setting -1 is harmless).
    GLint uniform(const char* name) const;

private:
    GlProgram m_program;
    mutable std::unordered_map<std::string, GLint> m_uniforms;
};

/// The line(s) that start every shader of a dialect.
std::string_view shader_prelude(GlDialect dialect);

}  // namespace backend::sdl
