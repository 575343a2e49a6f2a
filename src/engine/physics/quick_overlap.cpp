#include "engine/physics/quick_overlap.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Placements this far from the origin go to Bullet whatever the quick tests say: up to here the
// rounding of Bullet's single-precision arithmetic stays far below the tests' safety margins.
constexpr double quick_test_reach = 4096.0;
// The safety margin, relative to the size of the numbers involved. Bullet rounds to about 1e-7
// of them; a pair this close to touching is left to Bullet.
constexpr double quick_test_margin = 1e-5;

double largest(vec3 v) { return std::max({std::abs(double(v.x)), std::abs(double(v.y)), std::abs(double(v.z))}); }

Overlap spheres_overlap(const PlacedShape& a, const PlacedShape& b) {
    const double reach = std::max(largest(a.centre), largest(b.centre));
    if (!(reach < quick_test_reach)) return Overlap::unsure;
    const double dx = double(a.centre.x) - double(b.centre.x);
    const double dy = double(a.centre.y) - double(b.centre.y);
    const double dz = double(a.centre.z) - double(b.centre.z);
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double touch = double(a.extents.x) + double(b.extents.x);
    const double margin = quick_test_margin * (1.0 + reach + touch);
    if (distance > touch + margin) return Overlap::no;
    if (distance < touch - margin) return Overlap::yes;
    return Overlap::unsure;
}

// A sphere whose centre lies clearly inside a box overlaps it (Bullet then measures a depth of
// at least the radius). Anything else, the common case near the box's faces included, is Bullet's.
Overlap sphere_in_box(const PlacedShape& sphere, const PlacedShape& box) {
    const double reach = std::max({largest(sphere.centre), largest(box.centre), largest(box.extents)});
    if (!(sphere.extents.x > 0.0f) || !(reach < quick_test_reach)) return Overlap::unsure;
    const glm::dquat turn = glm::normalize(glm::dquat(box.rotation));
    const glm::dvec3 local = glm::inverse(turn) * (glm::dvec3(sphere.centre) - glm::dvec3(box.centre));
    const double margin = quick_test_margin * (1.0 + reach);
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(local[i]) < double(box.extents[i]) - margin)) return Overlap::unsure;
    return Overlap::yes;
}

}  // namespace

Overlap quick_overlap(const PlacedShape& a, const PlacedShape& b) {
    using Shape = CollisionVolume::Shape;
    if (a.kind == Shape::sphere && b.kind == Shape::sphere) return spheres_overlap(a, b);
    if (a.kind == Shape::sphere && b.kind == Shape::box) return sphere_in_box(a, b);
    if (a.kind == Shape::box && b.kind == Shape::sphere) return sphere_in_box(b, a);
    return Overlap::unsure;
}

}  // namespace engine
