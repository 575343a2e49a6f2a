# camera and other render data with their own sources
target_sources(engine PRIVATE src/engine/render/camera.cpp)
