target_sources(engine PRIVATE
    src/engine/input/input.cpp
)
