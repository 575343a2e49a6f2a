target_sources(game PRIVATE src/content/templates/planet_template.cpp)
