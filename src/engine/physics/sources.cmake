target_sources(engine PRIVATE src/engine/physics/physics_world.cpp)
