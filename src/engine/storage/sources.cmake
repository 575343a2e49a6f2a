target_sources(engine PRIVATE
    src/engine/storage/resources.cpp
    src/engine/storage/storage.cpp
)
