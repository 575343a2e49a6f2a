#include "engine/physics/collision_volume.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

CollisionVolume CollisionVolume::sphere(float radius, std::uint32_t layer) {
    CollisionVolume volume;
    volume.shape = Shape::sphere;
    volume.radius = radius;
    volume.layer = layer;
    return volume;
}

CollisionVolume CollisionVolume::box(vec3 half_extents, std::uint32_t layer) {
    CollisionVolume volume;
    volume.shape = Shape::box;
    volume.half_extents = half_extents;
    volume.layer = layer;
    return volume;
}

// A copy carries the settings only: it joins the physics world when its own creation step runs.
CollisionVolume::CollisionVolume(const CollisionVolume& other)
    : ComponentOf<CollisionVolume>(other),
      shape(other.shape),
      radius(other.radius),
      half_extents(other.half_extents),
      center(other.center),
      layer(other.layer),
      encloses(other.encloses) {}

CollisionVolume::~CollisionVolume() {
    // Bullet may still hold this volume in its broadphase: take it out before the memory goes.
    if (native != nullptr) object().scene().physics().remove_volume(*this);
}

void CollisionVolume::on_create() {
    if (native == nullptr) scene().physics().add_volume(*this);
}

bool CollisionVolume::live() const {
    return native != nullptr && enabled() && !removed() && object().active_in_hierarchy();
}

void CollisionVolume::dump_fields(Json& out) const {
    out["shape"] = shape == Shape::sphere ? "sphere" : "box";
    if (shape == Shape::sphere) out["radius"] = radius;
    else out["half_extents"] = Json::array({half_extents.x, half_extents.y, half_extents.z});
    out["center"] = Json::array({center.x, center.y, center.z});
    out["layer"] = layer;
    if (encloses) out["encloses"] = true;
}

}  // namespace engine
