target_sources(engine PRIVATE
    src/engine/core/color.cpp
    src/engine/core/log.cpp
    src/engine/core/math.cpp
    src/engine/core/random.cpp
)
