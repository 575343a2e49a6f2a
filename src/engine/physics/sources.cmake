target_sources(engine PRIVATE
    src/engine/physics/box_pairs.cpp
    src/engine/physics/collision_volume.cpp
    src/engine/physics/contact_pairs.cpp
    src/engine/physics/physics_world.cpp
    src/engine/physics/quick_overlap.cpp
    src/engine/physics/ray_cast.cpp
    src/engine/physics/rigid_body.cpp
    src/engine/physics/swept_spheres.cpp
    src/engine/physics/volume_sync.cpp
)
