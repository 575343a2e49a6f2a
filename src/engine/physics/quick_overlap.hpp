#pragma once

#include "engine/core/math.hpp"
#include "engine/physics/collision_volume.hpp"

namespace engine {

/// A volume as handed to Bullet at the last sync: its shape, centre, size (a sphere's radius in
/// x, a box's half extents) and rotation.
struct PlacedShape {
    CollisionVolume::Shape kind = CollisionVolume::Shape::sphere;
    vec3 centre{0.0f};
    vec3 extents{0.0f};
    quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Answers of the quick pair tests: only `unsure` pairs go to Bullet's own test.
enum class Overlap { no, yes, unsure };

/// Whether two volumes overlap, decided in double precision without Bullet where the answer is
/// clear: two spheres clearly apart or together, a sphere whose centre lies clearly inside a
/// box. A pair that Bullet's single-precision rounding could decide either way (close to
/// touching, or far from the origin) is `unsure`, so that a sure answer is always Bullet's.
Overlap quick_overlap(const PlacedShape& a, const PlacedShape& b);

}  // namespace engine
