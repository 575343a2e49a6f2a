target_sources(engine PRIVATE
    src/engine/json/json.cpp
)
