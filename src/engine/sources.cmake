# The engine's sources, one list per folder. Keep them sorted.
target_sources(engine PRIVATE
    src/engine/audio/audio_device.cpp
    src/engine/audio/sound_source.cpp
    src/engine/core/block_pool.cpp
    src/engine/core/color.cpp
    src/engine/core/log.cpp
    src/engine/core/math.cpp
    src/engine/core/random.cpp
    src/engine/input/input.cpp
    src/engine/json/json.cpp
    src/engine/render/mesh_renderer.cpp
    src/engine/render/particle_burst.cpp
    src/engine/render/text_mesh.cpp
    src/engine/scene/component.cpp
    src/engine/scene/destruction_schedule.cpp
    src/engine/scene/object_index.cpp
    src/engine/scene/object_template.cpp
    src/engine/scene/scene.cpp
    src/engine/scene/scene_changes.cpp
    src/engine/scene/scene_object.cpp
    src/engine/storage/resources.cpp
    src/engine/storage/storage.cpp
)
# Folders whose work is under way keep lists of their own.
foreach(folder physics widgets render runtime)
    include(src/engine/${folder}/sources.cmake)
endforeach()
