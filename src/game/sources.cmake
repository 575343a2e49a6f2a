# The game library: platform services, game subsystems and content, one list per folder.
target_sources(game PRIVATE src/content/scenes.cpp)
