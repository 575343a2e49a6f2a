#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/runtime/services.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::Camera;
using engine::Screen;
using engine::vec2;
using engine::vec3;
using engine::vec4;

// The battle scenes' camera: high above the field, looking straight down, +z at the top.
struct MainCamera {
    test::TestEngine t;
    Screen screen{1280, 720};
    Camera& camera;

    MainCamera() : camera(make(t)) {}

    static Camera& make(test::TestEngine& t) {
        auto& object = t.scene().create("Main Camera");
        object.set_position(vec3(0, 60, 20));
        object.set_euler(vec3(90, 0, 0));
        auto& c = object.add<Camera>();
        c.field_of_view = 50.0f;
        return c;
    }

    // Where the ray through a screen point meets the field plane y = 0.
    vec3 field_hit(vec2 screen_point) const {
        engine::Ray ray = camera.screen_point_to_ray(screen_point, screen);
        float along = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * along;
    }
};

void expect_near(vec3 actual, vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, ScreenCentreLooksAtTheFieldBelowTheCamera) {
    MainCamera m;
    engine::Ray ray = m.camera.screen_point_to_ray(vec2(640, 360), m.screen);
    expect_near(ray.direction, vec3(0, -1, 0), 1e-6f);
    expect_near(m.field_hit(vec2(640, 360)), vec3(0, 0, 20), 1e-4f);
}

TEST(Camera, FieldIsSeenWithXRightAndZUpAndAVerticalFieldOfView) {
    MainCamera m;
    // 60 units below, half the vertical view spans 60 * tan(25°) of the field.
    const float half_height = 60.0f * std::tan(glm::radians(25.0f));
    const float half_width = half_height * 1280.0f / 720.0f;
    expect_near(m.field_hit(vec2(640, 0)), vec3(0, 0, 20 + half_height), 1e-3f);
    expect_near(m.field_hit(vec2(640, 720)), vec3(0, 0, 20 - half_height), 1e-3f);
    expect_near(m.field_hit(vec2(1280, 360)), vec3(half_width, 0, 20), 1e-3f);
    expect_near(m.field_hit(vec2(0, 0)), vec3(-half_width, 0, 20 + half_height), 1e-3f);
}

TEST(Camera, FieldPointMapsToAScreenPointAndBack) {
    MainCamera m;
    const vec3 points[] = {{0, 0, 20}, {-35, 0, 21}, {35, 0, 21}, {-20, 0, -5}, {30, 0, 45}, {7.5f, 0, 33.25f}};
    for (vec3 p : points) {
        SCOPED_TRACE(testing::Message() << "field point " << p.x << ", " << p.z);
        vec2 s = m.camera.world_to_screen_point(p, m.screen);
        expect_near(m.field_hit(s), p, 1e-3f);
    }
    // Left of the field is left on the screen, further up the field is higher on the screen.
    EXPECT_LT(m.camera.world_to_screen_point(vec3(-35, 0, 21), m.screen).x, 640.0f);
    EXPECT_LT(m.camera.world_to_screen_point(vec3(0, 0, 45), m.screen).y, 360.0f);
}

TEST(Camera, ViewAndProjectionMatricesDrawWhereScreenPointsAre) {
    MainCamera m;
    // A tilted camera, so that a mixed-up rotation or axis cannot pass by symmetry.
    m.camera.object().set_euler(vec3(60, 20, 10));
    glm::mat4 clip_from_world = m.camera.projection_matrix(m.screen.aspect()) * m.camera.view_matrix();
    const vec3 points[] = {{0, 0, 20}, {-35, 0, 21}, {30, 0, 45}, {10, 5, 10}};
    for (vec3 p : points) {
        SCOPED_TRACE(testing::Message() << "point " << p.x << ", " << p.y << ", " << p.z);
        vec4 clip = clip_from_world * vec4(p, 1.0f);
        ASSERT_GT(clip.w, 0.0f) << "the point should be in front of the camera";
        vec2 ndc = vec2(clip) / clip.w;
        vec2 from_matrices((ndc.x + 1.0f) * 0.5f * 1280.0f, (1.0f - ndc.y) * 0.5f * 720.0f);
        vec2 direct = m.camera.world_to_screen_point(p, m.screen);
        EXPECT_NEAR(from_matrices.x, direct.x, 0.05f);
        EXPECT_NEAR(from_matrices.y, direct.y, 0.05f);
        EXPECT_GT(clip.z / clip.w, -1.0f) << "inside the near plane";
        EXPECT_LT(clip.z / clip.w, 1.0f) << "inside the far plane";
    }
}

}  // namespace
