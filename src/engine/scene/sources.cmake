target_sources(engine PRIVATE
    src/engine/scene/component.cpp
    src/engine/scene/destruction_schedule.cpp
    src/engine/scene/object_index.cpp
    src/engine/scene/object_storage.cpp
    src/engine/scene/object_template.cpp
    src/engine/scene/scene.cpp
    src/engine/scene/scene_changes.cpp
    src/engine/scene/scene_object.cpp
)
