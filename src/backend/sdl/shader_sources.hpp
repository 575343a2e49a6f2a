#pragma once

#include <string_view>

// GLSL bodies shared by desktop GL 3.3 and OpenGL ES 3.0: no version line (ShaderProgram adds
// it), explicit float literals, `texture()`, one `out vec4` per fragment stage.
//
// Colours leave every fragment stage premultiplied by alpha: textures are uploaded
// premultiplied, so filtering never bleeds the colour of transparent texels into edges, and one
// blend function (ONE, ONE_MINUS_SRC_ALPHA) serves ordinary transparency and, with an alpha of
// zero, added light.
// Image rows are uploaded from the top, so t = 0 is the top of an image.

namespace backend::sdl::shaders {

inline constexpr std::string_view mesh_vertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_instance0;
in vec4 a_instance1;
in vec4 a_instance2;
in vec4 a_instance3;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_instance0, a_instance1, a_instance2, a_instance3);
    vec4 world = model * vec4(a_position, 1.0);
    // Object matrices are translation, rotation and scale without shear, so the inverse
    // transpose is the model matrix with each axis divided by its squared length.
    vec3 inverse_square = vec3(1.0 / max(dot(model[0].xyz, model[0].xyz), 1e-12),
                               1.0 / max(dot(model[1].xyz, model[1].xyz), 1e-12),
                               1.0 / max(dot(model[2].xyz, model[2].xyz), 1e-12));
    v_normal = mat3(model) * (a_normal * inverse_square);
    v_world = world.xyz;
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = u_view_projection * world;
}
)";

inline constexpr std::string_view mesh_fragment = R"(
uniform sampler2D u_texture;
uniform vec4 u_color;       // premultiplied
uniform vec3 u_emission;
uniform bool u_opaque;      // write alpha 1, drop texels under half coverage
uniform float u_coverage;   // blended: 1 covers what is behind by alpha, 0 adds light to it
uniform bool u_lit;         // by the scene's light, or the texture and colour alone
uniform vec3 u_light_direction;  // the way the light travels
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform float u_shininess;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color * v_color;
    if (u_opaque && base.a < 0.5) discard;
    vec3 albedo = base.rgb / max(base.a, 1e-4);
    vec3 rgb = albedo + u_emission;
    if (u_lit) {
        vec3 to_light = -normalize(u_light_direction);
        float normal_length = length(v_normal);
        vec3 n = normal_length > 1e-6 ? v_normal / normal_length : to_light;
        vec3 to_eye = normalize(u_camera_position - v_world);
        float diffuse = max(dot(n, to_light), 0.0);
        float specular = 0.0;
        if (u_shininess > 0.0 && diffuse > 0.0)
            specular = pow(max(dot(n, normalize(to_light + to_eye)), 0.0), u_shininess) * 0.35;
        // A faint rim keeps the night side of a sphere from merging into a dark sky.
        float rim = pow(1.0 - max(dot(n, to_eye), 0.0), 3.0) * 0.25;
        rgb = albedo * (u_ambient + u_light_color * diffuse) + u_light_color * specular
            + albedo * rim * u_ambient * 2.0 + u_emission;
    }
    frag_color = u_opaque ? vec4(rgb, 1.0) : vec4(rgb * base.a, base.a * u_coverage);
}
)";

inline constexpr std::string_view particle_vertex = R"(
in vec2 a_position;    // corner of the sprite, -1 to 1
in vec4 a_instance0;   // origin xyz, size at birth
in vec4 a_instance1;   // direction xyz, how far it flies in its life
in vec4 a_instance2;   // colour at birth, straight alpha
in vec4 a_instance3;   // colour at the end of its life
in uvec4 a_instance4;  // frame of birth, lifetime (the bits of a float), 1 for the flash, unused
uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
uniform uint u_frame;        // this frame's number, its low bits as the frame of birth
uniform float u_frame_time;  // seconds
out vec2 v_corner;
out vec4 v_color;
void main() {
    float lifetime = uintBitsToFloat(a_instance4.y);
    // Unsigned, so that the count is right across the low bits' wrap (and one born later is old).
    float age = float(u_frame - a_instance4.x) * u_frame_time;
    float t = age / lifetime;
    bool flash = a_instance4.z != 0u;
    v_corner = a_position;
    if (!(lifetime > 0.0) || age >= lifetime || (flash && t >= 0.25)) {
        v_color = vec4(0.0);
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // every corner outside the view: nothing drawn
        return;
    }
    vec3 centre = a_instance0.xyz;
    float size = a_instance0.w;
    vec4 color = a_instance2;
    if (flash) {
        color.a *= 1.0 - t / 0.25;
    } else {
        // Sparks slow down as they fly out, like debris in a puff of gas.
        float travel = 1.0 - (1.0 - t) * (1.0 - t);
        centre += a_instance1.xyz * (a_instance1.w * travel);
        size *= 1.0 - 0.5 * t;
        color += (a_instance3 - color) * t;
    }
    vec3 world = centre + (u_camera_right * a_position.x + u_camera_up * a_position.y) * (size * 0.5);
    v_color = color;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr std::string_view particle_fragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 frag_color;
void main() {
    float r = length(v_corner);
    if (r >= 1.0) discard;
    float glow = (1.0 - r) * (1.0 - r);
    float core = pow(max(1.0 - r * 2.5, 0.0), 2.0);
    vec3 rgb = (v_color.rgb * glow + vec3(core) * 0.6) * v_color.a;
    frag_color = vec4(rgb, 0.0);  // added to what is behind
}
)";

// What is drawn flat, with no light and no glow of its own: the sky, the widgets and texts, 3D
// texts and the unlit transparent meshes (glows, flames, the fog). One small program, so that the driver's shader
// variant for a blend and depth state serves all of them (a quad is a mesh of two triangles
// with one instance), and its code carries none of the lighting that only solid meshes use.
inline constexpr std::string_view flat_vertex = R"(
in vec3 a_position;
in vec3 a_normal;    // a rounded quad's half size in pixels (xy) and corner radius (z)
in vec2 a_uv;
in vec4 a_color;     // straight alpha
in vec4 a_instance0;
in vec4 a_instance1;
in vec4 a_instance2;
in vec4 a_instance3;
uniform mat4 u_view_projection;
uniform vec4 u_color;       // premultiplied
uniform float u_coverage;   // 1 covers what is behind by alpha, 0 adds light to it
uniform bool u_rounded;     // a_normal is a quad's rounding, not a normal
out vec2 v_uv;
out vec4 v_color;
out vec3 v_rounding;
void main() {
    mat4 model = mat4(a_instance0, a_instance1, a_instance2, a_instance3);
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    // The material's colour and coverage here rather than at each pixel: the sky covers the
    // whole screen, and the less the fragment stage does the sooner the driver has built it.
    v_color = vec4(a_color.rgb * a_color.a, a_color.a) * u_color * vec4(1.0, 1.0, 1.0, u_coverage);
    v_rounding = u_rounded ? a_normal : vec3(0.0);
    gl_Position = u_view_projection * (model * vec4(a_position, 1.0));
}
)";

inline constexpr std::string_view flat_fragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_rounding;
out vec4 frag_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    float radius = v_rounding.z;
    if (radius > 0.0) {
        // Signed distance to the rounded rectangle, one pixel of soft edge. A rounded quad's
        // uvs span its whole rectangle.
        vec2 half_size = v_rounding.xy;
        vec2 q = abs((v_uv * 2.0 - 1.0) * half_size) - (half_size - vec2(radius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c *= clamp(0.5 - d, 0.0, 1.0);
    }
    frag_color = c;
}
)";

}  // namespace backend::sdl::shaders
