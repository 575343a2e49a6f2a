#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

/// Rotation from Euler angles in degrees, applied z first, then x, then y (R = Ry · Rx · Rz).
quat quat_from_euler(vec3 degrees);

/// Euler angles in degrees of a rotation, each in [0, 360), with the x angle taken from
/// [-90, 90] (so (180, y, z) reads back as (0, y + 180, z + 180)).
vec3 euler_from_quat(quat rotation);

/// Reduces an angle in degrees to [0, 360).
float wrap_degrees(float degrees);

/// The heading of a direction in the field plane: the angle about +y that turns the forward
/// direction (0, 0, 1) into it, in degrees from 0 to 360.
float heading_of(vec3 direction);

}  // namespace engine
