#include "engine/core/math.hpp"

#include <cmath>

namespace engine {

quat quat_from_euler(vec3 degrees) {
    vec3 r = glm::radians(degrees);
    quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    return qy * qx * qz;
}

float wrap_degrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value just below 0 can round back up to exactly 360.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

vec3 euler_from_quat(quat rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[column][row]. For M = Ry·Rx·Rz, M(1,2) = -sin x,
    // M(0,2) = sin y cos x, M(2,2) = cos y cos x, M(1,0) = cos x sin z, M(1,1) = cos x cos z.
    float sin_x = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sin_x);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sin_x) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y + z or y - z is defined; keep z at 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return vec3(wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
                wrap_degrees(glm::degrees(z)));
}

float heading_of(vec3 direction) {
    return wrap_degrees(glm::degrees(std::atan2(direction.x, direction.z)));
}

}  // namespace engine
