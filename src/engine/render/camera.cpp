#include "engine/render/camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

// The camera's own frame has +x to the right of the screen, +y up and +z into the screen, as the
// field's convention asks (+x right, +z up when seen from above). GL's eye space looks down -z,
// so the view matrix flips z; the image is not mirrored, only the depth axis is reversed.

glm::mat4 Camera::view_matrix() const {
    // Scale is left out: a scaled camera object must not distort the picture.
    glm::mat4 camera_to_world = glm::translate(glm::mat4(1.0f), object().position()) *
                                glm::mat4_cast(object().rotation());
    return glm::scale(glm::mat4(1.0f), vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camera_to_world);
}

float Camera::vertical_field_of_view(float aspect) const {
    if (narrowest_aspect <= 0.0f || aspect <= 0.0f || aspect >= narrowest_aspect) return field_of_view;
    const float half_width = std::tan(glm::radians(field_of_view) * 0.5f) * narrowest_aspect;
    return glm::degrees(2.0f * std::atan(half_width / aspect));
}

glm::mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspective(glm::radians(vertical_field_of_view(aspect)), aspect, near_plane, far_plane);
}

namespace {

// Half extents of the view at one unit in front of the camera.
vec2 half_extent_at_unit_depth(float field_of_view, const Screen& screen) {
    float half_height = std::tan(glm::radians(field_of_view) * 0.5f);
    return vec2(half_height * screen.aspect(), half_height);
}

// Pixels (origin top left, y down) to normalised device coordinates (-1..1, y up).
vec2 to_ndc(vec2 screen_point, const Screen& screen) {
    return vec2(2.0f * screen_point.x / static_cast<float>(screen.width) - 1.0f,
                1.0f - 2.0f * screen_point.y / static_cast<float>(screen.height));
}

}  // namespace

Ray Camera::screen_point_to_ray(vec2 screen_point, const Screen& screen) const {
    vec2 ndc = to_ndc(screen_point, screen);
    vec2 half = half_extent_at_unit_depth(vertical_field_of_view(screen.aspect()), screen);
    vec3 local_direction(ndc.x * half.x, ndc.y * half.y, 1.0f);
    quat rotation = object().rotation();
    Ray ray;
    // Starting on the near plane, like the picture itself: nothing closer is ever drawn or hit.
    ray.origin = object().position() + rotation * (local_direction * near_plane);
    ray.direction = glm::normalize(rotation * local_direction);
    return ray;
}

vec2 Camera::world_to_screen_point(vec3 world, const Screen& screen) const {
    vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    vec2 half = half_extent_at_unit_depth(vertical_field_of_view(screen.aspect()), screen);
    // A point behind the camera comes out mirrored through the centre; callers who care check
    // the depth themselves.
    vec2 ndc(local.x / (local.z * half.x), local.y / (local.z * half.y));
    return vec2((ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width),
                (1.0f - ndc.y) * 0.5f * static_cast<float>(screen.height));
}

void Camera::dump_fields(Json& out) const {
    out["field_of_view"] = field_of_view;
    out["near_plane"] = near_plane;
    out["far_plane"] = far_plane;
}

}  // namespace engine
