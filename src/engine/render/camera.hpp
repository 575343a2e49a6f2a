#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

struct Screen;

/// A ray in world space; `direction` has unit length.
struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};
};

/// A perspective camera looking along its object's local +z, with local +y up on the screen.
class Camera final : public ComponentOf<Camera> {
public:
    /// Vertical field of view in degrees.
    float field_of_view = 50.0f;
    /// On a screen narrower than this aspect (width / height) the vertical field of view grows,
    /// so that the view is as wide as at this aspect; 0 keeps the vertical field of view fixed.
    float narrowest_aspect = 0.0f;

    /// The vertical field of view on a screen of this aspect, degrees.
    float vertical_field_of_view(float aspect) const;
    float near_plane = 0.3f;
    float far_plane = 500.0f;

    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix(float aspect) const;

    /// The ray from the camera through a screen point (pixels, origin top left).
    Ray screen_point_to_ray(vec2 screen_point, const Screen& screen) const;
    /// The screen point (pixels, origin top left) where a world point appears.
    vec2 world_to_screen_point(vec3 world, const Screen& screen) const;

    void dump_fields(Json& out) const override;
};

}  // namespace engine
