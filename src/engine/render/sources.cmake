# render data: camera, meshes, particle bursts, text
target_sources(engine PRIVATE
    src/engine/render/camera.cpp
    src/engine/render/mesh_renderer.cpp
    src/engine/render/particle_burst.cpp
    src/engine/render/text_mesh.cpp
)
