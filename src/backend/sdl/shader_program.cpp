/*
 * Builds GL programs from version-less GLSL bodies. Each stage is compiled from the dialect's
 * prelude, the defines and the body, then both are linked with the shared attribute locations, and
 * the first step that fails ends the build with the driver's log. Uniform locations are looked up
 * on demand and remembered per program. A GL context must be current throughout.
 */
#include "backend/sdl/shader_program.hpp"

#include <vector>

namespace backend::sdl {

// The version line has to come first in the source. ES fragment shaders have no default float
// precision, hence the extra lines there.
std::string_view shader_prelude(GlDialect dialect) {
    return dialect == GlDialect::es_300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                        : "#version 330 core\n";
}

namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "(the driver gave no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (is_program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

engine::Result<GlShader> compile(GLenum stage, std::string_view name, GlDialect dialect, std::string_view body,
                                 std::string_view defines) {
    GlShader shader(glCreateShader(stage));
    std::string source(shader_prelude(dialect));
    source += defines;
    // Directives need a line of their own: without this newline, "#define A 1" would swallow the
    // "#line" after it.
    if (!defines.empty() && defines.back() != '\n') source += '\n';
    // Restarts the numbering, so lines in the driver's errors count from the body whatever the
    // prelude and defines add.
    source += "#line 1\n";
    source += body;
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
        return engine::failure("shader \"" + std::string(name) + "\": the " +
                               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                               " stage does not compile: " + info_log(shader.get(), false));
    return shader;
}

struct AttributeName {
    GLuint location;
    const char* name;
};

// Names are searched for as plain text in the vertex body, so a shader has to spell its inputs
// exactly like this to get the shared locations.
constexpr AttributeName attribute_names[] = {
    {attribute::position, "a_position"},   {attribute::normal, "a_normal"},
    {attribute::uv, "a_uv"},               {attribute::color, "a_color"},
    {attribute::instance0, "a_instance0"}, {attribute::instance1, "a_instance1"},
    {attribute::instance2, "a_instance2"}, {attribute::instance3, "a_instance3"},
    {attribute::instance4, "a_instance4"},
};

}  // namespace

engine::Result<ShaderProgram> ShaderProgram::build(std::string_view name, GlDialect dialect,
                                                   std::string_view vertex_body, std::string_view fragment_body,
                                                   std::string_view defines) {
    auto vertex = compile(GL_VERTEX_SHADER, name, dialect, vertex_body, defines);
    if (!vertex) return engine::failure(vertex.error());
    auto fragment = compile(GL_FRAGMENT_SHADER, name, dialect, fragment_body, defines);
    if (!fragment) return engine::failure(fragment.error());

    ShaderProgram program;
    program.m_program = GlProgram(glCreateProgram());
    GLuint id = program.m_program.get();
    glAttachShader(id, vertex->get());
    glAttachShader(id, fragment->get());
    // Only the names the vertex stage declares: ES forbids two names on one location.
    for (const auto& [location, attribute_name] : attribute_names)
        if (vertex_body.find(attribute_name) != std::string_view::npos)
            glBindAttribLocation(id, location, attribute_name);
    // Attribute bindings take effect only at linking, so they have to be made before it.
    glLinkProgram(id);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
        return engine::failure("shader \"" + std::string(name) + "\" does not link: " + info_log(id, true));
    // The linked program no longer needs its stages; while attached, a deleted shader object would
    // stay alive as long as the program.
    glDetachShader(id, vertex->get());
    glDetachShader(id, fragment->get());
    return program;
}

// Asks the driver once per name and caches the answer, -1 included, so an absent uniform costs no
// repeated query. Locations hold until a relink, and build links only once.
GLint ShaderProgram::uniform(const char* name) const {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(m_program.get(), name);
    m_uniforms.emplace(name, location);
    return location;
}

}  // namespace backend::sdl
