target_sources(game PRIVATE src/content/scenes.cpp)
