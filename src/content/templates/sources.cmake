target_sources(game PRIVATE
    src/content/templates/battle_templates.cpp
    src/content/templates/planet_template.cpp
)
