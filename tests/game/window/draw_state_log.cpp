/*
 * Notes each distinct GL state that a draw call is made in, with the frame it was first met, so
 * that states turning up after the first frame can be listed. While a log is watching, five of
 * libepoxy's function pointers lead to wrappers that tell the log and then forward to the GL
 * library. Viewport calls advance the frame count, and draws turn the current GL state into a text
 * that serves as the key. The wrappers find their log through a global, so one log watches at a
 * time, and its destructor puts the pointers back.
 */
#include "draw_state_log.hpp"

#include <dlfcn.h>

#include <epoxy/gl.h>

#include <string>

namespace window_test {

namespace {

// The log the wrappers report to, not owned; null while none is watching, which is also how the
// constructor sees that the place is free.
DrawStateLog* current = nullptr;

// The GL library's own entry points: libepoxy's resolve through the pointers wrapped here.
PFNGLDRAWARRAYSPROC real_draw_arrays = nullptr;
PFNGLDRAWELEMENTSPROC real_draw_elements = nullptr;
PFNGLDRAWARRAYSINSTANCEDPROC real_draw_arrays_instanced = nullptr;
PFNGLDRAWELEMENTSINSTANCEDPROC real_draw_elements_instanced = nullptr;
PFNGLVIEWPORTPROC real_viewport = nullptr;

// What libepoxy's pointers held before wrapping, kept only to be put back. Forwarding through them
// would not do: an unresolved libepoxy pointer leads to a resolver that overwrites the pointer
// itself, and the wrapper would be gone.
struct Saved {
    PFNGLDRAWARRAYSPROC draw_arrays;
    PFNGLDRAWELEMENTSPROC draw_elements;
    PFNGLDRAWARRAYSINSTANCEDPROC draw_arrays_instanced;
    PFNGLDRAWELEMENTSINSTANCEDPROC draw_elements_instanced;
    PFNGLVIEWPORTPROC viewport;
};
Saved saved{};

// The state is read before the draw is forwarded. The log's own queries use none of the five
// wrapped functions, so they cannot lead back here.
void GLAPIENTRY wrapped_draw_arrays(GLenum mode, GLint first, GLsizei count) {
    if (current != nullptr) current->draw(mode);
    real_draw_arrays(mode, first, count);
}
void GLAPIENTRY wrapped_draw_elements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (current != nullptr) current->draw(mode);
    real_draw_elements(mode, count, type, indices);
}
void GLAPIENTRY wrapped_draw_arrays_instanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    if (current != nullptr) current->draw(mode);
    real_draw_arrays_instanced(mode, first, count, instances);
}
void GLAPIENTRY wrapped_draw_elements_instanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                        GLsizei instances) {
    if (current != nullptr) current->draw(mode);
    real_draw_elements_instanced(mode, count, type, indices, instances);
}
void GLAPIENTRY wrapped_viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (current != nullptr) current->viewport(width, height);
    real_viewport(x, y, width, height);
}

// Asks the library's exported symbols first and glXGetProcAddressARB second. `out` is written even
// on failure, when it becomes null.
template <class Function>
bool find(void* library, const char* name, Function& out) {
    using GetProcAddress = void* (*)(const unsigned char*);
    void* found = dlsym(library, name);
    if (found == nullptr)
        if (auto get = reinterpret_cast<GetProcAddress>(dlsym(library, "glXGetProcAddressARB")); get != nullptr)
            found = get(reinterpret_cast<const unsigned char*>(name));
    out = reinterpret_cast<Function>(found);
    return out != nullptr;
}

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 is 32. Zero
// and negative sizes count as no power of two.
bool power_of_two(GLint n) { return n > 0 && (n & (n - 1)) == 0; }

// Only for queries that give a single value, since there is room for one integer.
GLint integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// The binding and parameter queries answer for the active texture unit, so unit 0 is made active
// first. The unit found must be put back, or the renderer's next bind would land on the wrong one.
std::string texture_sampling() {
    GLint unit = integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    const GLint texture = integer(GL_TEXTURE_BINDING_2D);
    std::string out = "texture none";
    if (texture != 0) {
        GLint width = 0, height = 0, wrap_s = 0, wrap_t = 0, min_filter = 0, mag_filter = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag_filter);
        // Sizes are reduced to power of two or not, so 256×256 and 512×128 give the same text and
        // 300×256 gives "npot×pot".
        out = std::string("texture ") + (power_of_two(width) ? "pot" : "npot") + "×" +
              (power_of_two(height) ? "pot" : "npot") + " wrap " + std::to_string(wrap_s) + "/" +
              std::to_string(wrap_t) + " filter " + std::to_string(min_filter) + "/" + std::to_string(mag_filter);
    }
    glActiveTexture(static_cast<GLenum>(unit));
    return out;
}

// Describes the enabled attributes among the first 16. Two floats at a stride of 16 in attribute 0
// read " 0:2×5126 stride 16 divisor 0", 5126 being GL_FLOAT.
std::string vertex_layout() {
    std::string out = "attributes";
    const GLint count = integer(GL_MAX_VERTEX_ATTRIBS);
    for (GLuint i = 0; i < static_cast<GLuint>(count) && i < 16; ++i) {
        auto attribute = [&](GLenum what) {
            GLint value = 0;
            glGetVertexAttribiv(i, what, &value);
            return value;
        };
        if (attribute(GL_VERTEX_ATTRIB_ARRAY_ENABLED) == 0) continue;
        out += " " + std::to_string(i) + ":" + std::to_string(attribute(GL_VERTEX_ATTRIB_ARRAY_SIZE)) + "×" +
               std::to_string(attribute(GL_VERTEX_ATTRIB_ARRAY_TYPE)) +
               (attribute(GL_VERTEX_ATTRIB_ARRAY_INTEGER) != 0 ? "i" : "") +
               (attribute(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED) != 0 ? "n" : "") + " stride " +
               std::to_string(attribute(GL_VERTEX_ATTRIB_ARRAY_STRIDE)) + " divisor " +
               std::to_string(attribute(GL_VERTEX_ATTRIB_ARRAY_DIVISOR));
    }
    return out;
}

}  // namespace

DrawStateLog::DrawStateLog() {
    void* library = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (current != nullptr || library == nullptr) return;
    // Every entry point must be found before any pointer is replaced, so a failure here leaves
    // libepoxy as it was.
    if (!find(library, "glDrawArrays", real_draw_arrays) || !find(library, "glDrawElements", real_draw_elements) ||
        !find(library, "glDrawArraysInstanced", real_draw_arrays_instanced) ||
        !find(library, "glDrawElementsInstanced", real_draw_elements_instanced) ||
        !find(library, "glViewport", real_viewport))
        return;
    saved = Saved{epoxy_glDrawArrays, epoxy_glDrawElements, epoxy_glDrawArraysInstanced,
                  epoxy_glDrawElementsInstanced, epoxy_glViewport};
    epoxy_glDrawArrays = wrapped_draw_arrays;
    epoxy_glDrawElements = wrapped_draw_elements;
    epoxy_glDrawArraysInstanced = wrapped_draw_arrays_instanced;
    epoxy_glDrawElementsInstanced = wrapped_draw_elements_instanced;
    epoxy_glViewport = wrapped_viewport;
    current = this;
    m_watching = true;
}

DrawStateLog::~DrawStateLog() {
    // A log that never took over must not restore anything: it would unhook the one that is
    // watching.
    if (!m_watching) return;
    epoxy_glDrawArrays = saved.draw_arrays;
    epoxy_glDrawElements = saved.draw_elements;
    epoxy_glDrawArraysInstanced = saved.draw_arrays_instanced;
    epoxy_glDrawElementsInstanced = saved.draw_elements_instanced;
    epoxy_glViewport = saved.viewport;
    current = nullptr;
}

void DrawStateLog::viewport(int width, int height) {
    // A 1×1 viewport does not count as a frame, but 1×2 does. Every larger call adds one, so the
    // number matches the frames only with one such call in each.
    if (width > 1 || height > 1) ++m_frames;
}

void DrawStateLog::draw(unsigned mode) {
    const auto program = static_cast<GLuint>(integer(GL_CURRENT_PROGRAM));
    // `unknown` is true when the program has just been inserted, so its uniforms are looked
    // through only at its first draw.
    auto [reads, unknown] = m_samples.try_emplace(program, false);
    if (unknown) {
        GLint uniforms = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
        for (GLint i = 0; i < uniforms; ++i) {
            GLint size = 0;
            GLenum type = 0;
            char name[64];
            glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
            if (type == GL_SAMPLER_2D) reads->second = true;
        }
    }
    GLboolean colour_mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, colour_mask);
    GLboolean depth_mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
    std::string state = "program " + std::to_string(program) + ", mode " + std::to_string(mode);
    // The factors are named only while blending is on; changing them while it is off makes no new
    // state.
    if (glIsEnabled(GL_BLEND))
        state += ", blend " + std::to_string(integer(GL_BLEND_SRC_RGB)) + "/" + std::to_string(integer(GL_BLEND_DST_RGB)) +
                 " " + std::to_string(integer(GL_BLEND_SRC_ALPHA)) + "/" + std::to_string(integer(GL_BLEND_DST_ALPHA)) +
                 " by " + std::to_string(integer(GL_BLEND_EQUATION_RGB));
    else
        state += ", no blend";
    state += glIsEnabled(GL_DEPTH_TEST) ? ", depth test " + std::to_string(integer(GL_DEPTH_FUNC)) : ", no depth test";
    state += depth_mask ? " written" : " kept";
    state += glIsEnabled(GL_CULL_FACE) ? ", culled" : "";
    state += ", colours ";
    for (GLboolean channel : colour_mask) state += channel ? "1" : "0";
    // Left out for programs without a 2D sampler, so a texture that merely stays bound does not
    // split their states.
    if (reads->second) state += ", " + texture_sampling();
    state += ", " + vertex_layout();
    // try_emplace keeps the first entry: a state met in frame 1 and again in frame 5 stays at 1.
    m_first_met.try_emplace(state, m_frames);
}

std::vector<std::string> DrawStateLog::met_after_the_first_frame() const {
    std::vector<std::string> late;
    for (const auto& [state, frame] : m_first_met)
        if (frame > 1) late.push_back("frame " + std::to_string(frame) + ": " + state);
    return late;
}

}  // namespace window_test
